#pragma once

#include <string>

#include "CCObject.h"
#include "extensions/src/VoiceRecorder/RecordButton_IOS.h"

// The bridge from the voice manager to the device's audio: one recording-and-playback state for
// the process, kept when the voice manager is purged.
class VoiceLayer_IOS : public cocos2d::CCObject {
public:
    static VoiceLayer_IOS* sharedLayer();
    static void purgeForTesting();

    void startRecord(int number) { button_.startRecord(number); }
    void endRecord() { button_.endRecord(); }
    std::string getVoicePath() const { return button_.getVoicePath(); }
    std::string getUploadVoicePath() { return button_.getUploadVoicePath(); }
    void playVoice(const char* path) { button_.playVoice(path); }
    void stopPlayVoice() { button_.stopPlayVoice(); }
    int getVoiceDuration(const char* path) const;

    RecordButton_IOS& recordButton() { return button_; }

private:
    VoiceLayer_IOS() = default;

    RecordButton_IOS button_;
};
