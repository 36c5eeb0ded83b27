/*
 * Models an audio player as plain state: one background track with playing and paused flags, two
 * volumes, and a map of effects keyed by id. Calls that act on music or effects first write a
 * trace line through the record overloads and then update that state, while the volume setters
 * only store a value. The state lives in a single heap object that sharedEngine creates on demand
 * and end destroys, so volumes, track and effect ids start afresh after end.
 */
#include "SimpleAudioEngine.h"

#include <algorithm>

#include "runtime/foundation/Trace.h"

namespace CocosDenshion {

namespace {

SimpleAudioEngine* sharedAudioEngine = nullptr;

void record(const char* call) {
    foundation::Trace::record(std::string("Audio.") + call);
}

void record(const char* call, const char* path) {
    // A null path is traced as an empty one, because appending a null char pointer to a
    // std::string is undefined.
    foundation::Trace::record(std::string("Audio.") + call + ":" + (path != nullptr ? path : ""));
}

void record(const char* call, unsigned int soundId) {
    foundation::Trace::record(std::string("Audio.") + call + ":" + std::to_string(soundId));
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    if (sharedAudioEngine == nullptr) {
        sharedAudioEngine = new SimpleAudioEngine();
    }
    return sharedAudioEngine;
}

void SimpleAudioEngine::end() {
    record("end");
    // Deleting null does nothing, so end may come before the first sharedEngine call. Pointers
    // obtained earlier dangle from here on and must be fetched again.
    delete sharedAudioEngine;
    sharedAudioEngine = nullptr;
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* pszFilePath) {
    record("preloadBackgroundMusic", pszFilePath);
}

void SimpleAudioEngine::playBackgroundMusic(const char* pszFilePath, bool bLoop) {
    record("playBackgroundMusic", pszFilePath);
    // The new path replaces the old one even when it is null or empty, and in that case nothing
    // counts as playing.
    m_backgroundMusicPath = pszFilePath != nullptr ? pszFilePath : "";
    m_bBackgroundMusicPlaying = !m_backgroundMusicPath.empty();
    m_bBackgroundMusicPaused = false;
}

void SimpleAudioEngine::stopBackgroundMusic(bool bReleaseData) {
    record("stopBackgroundMusic");
    m_bBackgroundMusicPlaying = false;
    m_bBackgroundMusicPaused = false;
    // A kept path lets rewindBackgroundMusic start the track again after a stop. Once it is
    // cleared, rewinding changes nothing.
    if (bReleaseData) {
        m_backgroundMusicPath.clear();
    }
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Only a playing track becomes paused, so a pause after a stop does not give
    // resumeBackgroundMusic something to start.
    if (m_bBackgroundMusicPlaying) {
        m_bBackgroundMusicPlaying = false;
        m_bBackgroundMusicPaused = true;
    }
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    if (m_bBackgroundMusicPaused) {
        m_bBackgroundMusicPlaying = true;
        m_bBackgroundMusicPaused = false;
    }
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    record("rewindBackgroundMusic");
    if (!m_backgroundMusicPath.empty()) {
        m_bBackgroundMusicPlaying = true;
        m_bBackgroundMusicPaused = false;
    }
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    // For example, 1.5 is stored as 1 and -0.2 as 0.
    m_fBackgroundMusicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    m_fEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

unsigned int SimpleAudioEngine::playEffect(const char* pszFilePath, bool bLoop) {
    record("playEffect", pszFilePath);
    // Ids count up from 1 and a stopped effect's id is not handed out again unless the counter
    // wraps, so a stale id does not reach a newer effect.
    const unsigned int soundId = m_uNextEffectId++;
    m_effects[soundId] = EffectState::Playing;
    return soundId;
}

void SimpleAudioEngine::pauseEffect(unsigned int nSoundId) {
    record("pauseEffect", nSoundId);
    // A lookup with find leaves the map unchanged for an unknown id, where operator[] would insert
    // an effect nobody played.
    const auto it = m_effects.find(nSoundId);
    if (it != m_effects.end()) {
        it->second = EffectState::Paused;
    }
}

void SimpleAudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& effect : m_effects) {
        effect.second = EffectState::Paused;
    }
}

void SimpleAudioEngine::resumeEffect(unsigned int nSoundId) {
    record("resumeEffect", nSoundId);
    const auto it = m_effects.find(nSoundId);
    if (it != m_effects.end()) {
        it->second = EffectState::Playing;
    }
}

void SimpleAudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    // Which effects were paused one by one is not remembered, so this also restarts those paused
    // before pauseAllEffects.
    for (auto& effect : m_effects) {
        effect.second = EffectState::Playing;
    }
}

void SimpleAudioEngine::stopEffect(unsigned int nSoundId) {
    record("stopEffect", nSoundId);
    // Erasing an unknown id does nothing, and an erased effect cannot be resumed.
    m_effects.erase(nSoundId);
}

void SimpleAudioEngine::stopAllEffects() {
    record("stopAllEffects");
    m_effects.clear();
}

void SimpleAudioEngine::preloadEffect(const char* pszFilePath) {
    record("preloadEffect", pszFilePath);
}

void SimpleAudioEngine::unloadEffect(const char* pszFilePath) {
    record("unloadEffect", pszFilePath);
}

}  // namespace CocosDenshion
