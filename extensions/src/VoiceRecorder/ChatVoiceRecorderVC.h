#pragma once

#include <memory>
#include <string>

#include "extensions/src/VoiceRecorder/VoiceRecorderBaseVC.h"
#include "runtime/services/AVAudioRecorder.h"

// The chat voice recorder: records the microphone into the voice folder under a name and tells
// its delegate when the recording is complete. No recording overlay or meter is shown.
class ChatVoiceRecorderVC : public VoiceRecorderBaseVC, public services::AVAudioRecorderDelegate {
public:
    ChatVoiceRecorderVC() = default;
    ~ChatVoiceRecorderVC() override;

    // Records to the voice folder + name + ".wav", overwriting a file of that name.
    void beginRecordByFileName(const std::string& name);
    // Stops the recorder and hands the file to the delegate.
    void finishRecording();

    services::AVAudioRecorder* recorder() const { return recorder_.get(); }

    void audioRecorderDidFinishRecording(services::AVAudioRecorder& recorder, bool successfully) override;
    void audioRecorderBeginInterruption(services::AVAudioRecorder& recorder) override;
    void audioRecorderEndInterruption(services::AVAudioRecorder& recorder) override;

private:
    void resetCounters();

    float curCount = 0;
    bool canNotSend = false;
    std::unique_ptr<services::AVAudioRecorder> recorder_;
};
