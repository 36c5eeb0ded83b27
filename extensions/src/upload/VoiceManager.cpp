/*
 * Carries the scripts' voice calls to two places: recording and playback go straight to the shared
 * voice layer, while transfers run through a CommonHttp created for that one call. An upload or
 * download first stores the script's handler in its slot, then blocks on the request, and finally
 * calls the handler with a success flag and a text. The voice URL is fixed at construction, so a
 * changed script global takes effect after purgeManager and a new sharedManager call.
 */
#include "extensions/src/upload/VoiceManager.h"

#include <optional>

#include "extensions/luabinding/ScriptHandlerCall.h"
#include "extensions/src/VoiceRecorder/VoiceLayer_IOS.h"
#include "extensions/src/VoiceRecorder/VoiceRecorderBaseVC.h"
#include "extensions/src/upload/CommonHttp.h"
#include "extensions/src/upload/ScriptGlobalText.h"
#include "runtime/foundation/Log.h"

namespace {

VoiceManager* s_sharedManager = nullptr;

}  // namespace

VoiceManager::VoiceManager() {
    std::optional<std::string> url = scriptGlobalText("VOICE_URL");
    // A missing global, or no running Lua engine, leaves the URL empty, and construction still
    // completes.
    m_voiceUrl = url ? *url : "";
    m_voiceLayer = VoiceLayer_IOS::sharedLayer();
}

VoiceManager::~VoiceManager() {
    // Clearing the pointer here as well as in purgeManager keeps existingManager from returning a
    // dead object if the manager is deleted by another route.
    if (s_sharedManager == this) {
        s_sharedManager = nullptr;
    }
}

VoiceManager* VoiceManager::sharedManager() {
    if (s_sharedManager == nullptr) {
        s_sharedManager = new VoiceManager();
    }
    return s_sharedManager;
}

VoiceManager* VoiceManager::existingManager() {
    return s_sharedManager;
}

void VoiceManager::purgeManager() {
    // Deleting null does nothing, so purging twice or before first use is harmless.
    delete s_sharedManager;
    s_sharedManager = nullptr;
}

void VoiceManager::startRecord(int number) {
    m_voiceLayer->startRecord(number);
}

void VoiceManager::endRecord() {
    m_voiceLayer->endRecord();
}

std::string VoiceManager::getVoicePath() const {
    return m_voiceLayer->getVoicePath();
}

std::string VoiceManager::getUploadVoicePath() {
    return m_voiceLayer->getUploadVoicePath();
}

void VoiceManager::playVoice(const char* path) {
    m_voiceLayer->playVoice(path);
}

void VoiceManager::stopPlayVoice() {
    m_voiceLayer->stopPlayVoice();
}

int VoiceManager::getVoiceDuration(const char* path) const {
    const int seconds = m_voiceLayer->getVoiceDuration(path);
    foundation::Log::format("cocos2d VoiceManager getVioceDuration IOS totalTime = %d", seconds);
    return seconds;
}

void VoiceManager::uploadVoiceFile(const char* path, cocos2d::ScriptHandler handler) {
    m_uploadHandler.replace(handler);
    std::string name;
    CommonHttp http;
    // A null path skips the request and counts as a failed upload; otherwise the request fills in
    // the name the handler receives.
    const bool uploaded = path != nullptr && http.postVoiceChatFile(m_voiceUrl, path, name);
    if (!uploaded) {
        // Drops anything a failed request may have written, so false always comes with an empty
        // name.
        name.clear();
    }
    ScriptHandlerCall(m_uploadHandler.handler()).pushBoolean(uploaded).pushString(name.c_str()).call();
}

void VoiceManager::downloadVoiceFile(const char* name, cocos2d::ScriptHandler handler) {
    const std::string voiceName = name != nullptr ? name : "";
    foundation::Log::format("cocos2d VoiceManager downloadVoiceFile  voiceId = %s", voiceName.c_str());
    m_downloadHandler.replace(handler);
    // The path goes in as the cache directory and is handed to the request, which may change it to
    // the file's location.
    std::string path = VoiceRecorderBaseVC::getCacheDirectory();
    foundation::Log::format("cocos2d VoiceManager downloadVoiceFile  voiceFileRoot = %s", path.c_str());
    CommonHttp http;
    // A null or empty name sends no request. The handler then gets false and the bare cache
    // directory, because the path, unlike the name in an upload, is not cleared on failure.
    const bool downloaded = !voiceName.empty() && http.getVoiceChatFile(m_voiceUrl, voiceName, path);
    foundation::Log::format("cocos2d VoiceManager downloadVoiceFile  voiceFile = %s", path.c_str());
    ScriptHandlerCall(m_downloadHandler.handler()).pushBoolean(downloaded).pushString(path.c_str()).call();
}
