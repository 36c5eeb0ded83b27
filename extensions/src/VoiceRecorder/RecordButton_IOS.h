#pragma once

#include <memory>
#include <string>

#include "extensions/src/VoiceRecorder/ChatVoiceRecorderVC.h"
#include "extensions/src/VoiceRecorder/VoiceRecorderBaseVC.h"
#include "runtime/services/AVAudioPlayer.h"

// The recording and playback state of the voice messages: the current recording's name, its AMR
// copy for upload, and one player at a time.
class RecordButton_IOS : public VoiceRecorderBaseVCDelegate, public services::AVAudioPlayerDelegate {
public:
    RecordButton_IOS();
    ~RecordButton_IOS() override;
    RecordButton_IOS(const RecordButton_IOS&) = delete;
    RecordButton_IOS& operator=(const RecordButton_IOS&) = delete;

    void startRecord(int number);
    void endRecord();
    // The voice folder + the recording's name + ".wav", or "" before the first recording.
    std::string getVoicePath() const;
    // Converts the recording again into the voice folder + name + "wavToAmr.amr" and returns that
    // path; "" before the first recording.
    std::string getUploadVoicePath();
    // A path ending in ".wav" plays that file; any other (null included) the current recording.
    // Ignored while a playback runs.
    void playVoice(const char* path);
    void stopPlayVoice();
    // Whole seconds, truncated; 0 for a file that cannot be played.
    int getVoiceDuration(const char* path) const;

    bool isAudioPlaying() const { return m_isAudioPlaying; }
    bool isRecording() const { return m_isRecording; }
    int totalTime() const { return m_pTotalTime; }
    ChatVoiceRecorderVC& recorderVC() { return recorderVC_; }

    void VoiceRecorderBaseVCRecordFinish(const std::string& filePath, const std::string& fileName) override;
    void audioPlayerDidFinishPlaying(services::AVAudioPlayer& player, bool successfully) override;

private:
    // Starts a player for the file; false when the file cannot be played.
    bool startPlayer(const std::string& path);

    bool m_isAudioPlaying = false;
    bool m_isRecording = false;
    int m_pTotalTime = 0;
    ChatVoiceRecorderVC recorderVC_;
    std::unique_ptr<services::AVAudioPlayer> player_;
    std::string originWav;
    std::string convertAmr;
};
