#pragma once

#include <string>

#include "CCObject.h"
#include "CCScriptSupport.h"
#include "extensions/luabinding/ScriptHandlerSlot.h"

class VoiceLayer_IOS;

// The voice messages the scripts drive: recording under a number, playback, and the blocking
// upload and download through the voice server, whose base URL is the script global "VOICE_URL"
// read when the manager is created. Handlers always get two arguments, before the script call
// returns. Purging destroys the manager (its handler ids released); the voice layer stays.
class VoiceManager : public cocos2d::CCObject {
public:
    static VoiceManager* sharedManager();
    static void purgeManager();
    static VoiceManager* existingManager();

    void startRecord(int number);
    void endRecord();
    std::string getVoicePath() const;
    std::string getUploadVoicePath();
    void playVoice(const char* path);
    void stopPlayVoice();
    int getVoiceDuration(const char* path) const;
    void uploadVoiceFile(const char* path, cocos2d::ScriptHandler handler);
    void downloadVoiceFile(const char* name, cocos2d::ScriptHandler handler);

    const std::string& voiceUrl() const { return m_voiceUrl; }

private:
    VoiceManager();
    ~VoiceManager() override;

    std::string m_voiceUrl;
    std::string m_recordedExtension = ".wav";
    ScriptHandlerSlot m_uploadHandler;
    ScriptHandlerSlot m_downloadHandler;
    VoiceLayer_IOS* m_voiceLayer = nullptr;
};
