#pragma once

#include <map>
#include <string>

namespace CocosDenshion {

// The engine's sound player. Nothing is heard here: every call is recorded in foundation::Trace as
// "Audio.<call>" ("Audio.pauseBackgroundMusic", "Audio.playEffect:<path>", "Audio.end", ...) and
// the state a player would have is kept for tests.
class SimpleAudioEngine {
public:
    static SimpleAudioEngine* sharedEngine();
    // Stops everything and drops the shared engine; the next sharedEngine() makes a new one.
    static void end();

    void preloadBackgroundMusic(const char* pszFilePath);
    void playBackgroundMusic(const char* pszFilePath, bool bLoop = false);
    void stopBackgroundMusic(bool bReleaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic() const { return true; }
    bool isBackgroundMusicPlaying() const { return m_bBackgroundMusicPlaying; }
    const std::string& backgroundMusicPath() const { return m_backgroundMusicPath; }

    float getBackgroundMusicVolume() const { return m_fBackgroundMusicVolume; }
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const { return m_fEffectsVolume; }
    void setEffectsVolume(float volume);

    // Returns the effect's id (never 0).
    unsigned int playEffect(const char* pszFilePath, bool bLoop = false);
    void pauseEffect(unsigned int nSoundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int nSoundId);
    void resumeAllEffects();
    void stopEffect(unsigned int nSoundId);
    void stopAllEffects();
    void preloadEffect(const char* pszFilePath);
    void unloadEffect(const char* pszFilePath);

    enum class EffectState { Playing, Paused };
    // Effects not stopped yet (looping ones, or ones nobody stopped), by id.
    const std::map<unsigned int, EffectState>& activeEffects() const { return m_effects; }

private:
    SimpleAudioEngine() = default;

    bool m_bBackgroundMusicPlaying = false;
    bool m_bBackgroundMusicPaused = false;
    std::string m_backgroundMusicPath;
    float m_fBackgroundMusicVolume = 1.0f;
    float m_fEffectsVolume = 1.0f;
    unsigned int m_uNextEffectId = 1;
    std::map<unsigned int, EffectState> m_effects;
};

}  // namespace CocosDenshion
