/*
 * Drives one audio recorder at a time and reports the finished file to vrbDelegate.
 * beginRecordByFileName replaces the recorder and starts it; finishRecording stops it and makes
 * the report. The recorder's own callbacks only log and reset the counters.
 */
#include "extensions/src/VoiceRecorder/ChatVoiceRecorderVC.h"

#include "runtime/foundation/Log.h"
#include "runtime/services/AVAudioSession.h"

ChatVoiceRecorderVC::~ChatVoiceRecorderVC() {
    if (recorder_) {
        // Clears the recorder's pointer to this object before the members are destroyed, so that
        // no callback arrives during destruction.
        recorder_->delegate = nullptr;
    }
}

void ChatVoiceRecorderVC::resetCounters() {
    curCount = 0;
    canNotSend = false;
}

void ChatVoiceRecorderVC::beginRecordByFileName(const std::string& name) {
    recordFileName = name;
    recordFilePath = getPathByFileName(name, "wav");
    if (recorder_) {
        // A recording still running under the old name is dropped, not completed.
        recorder_->delegate = nullptr;
    }
    recorder_ = std::make_unique<services::AVAudioRecorder>(recordFilePath, getAudioRecorderSettingDict());
    recorder_->delegate = this;
    recorder_->meteringEnabled = true;
    recorder_->prepareToRecord();
    resetCounters();
    services::AVAudioSession& session = services::AVAudioSession::sharedInstance();
    // The session must permit input and be active before record() is called, hence the order.
    session.setCategory(services::AVAudioSessionCategoryPlayAndRecord);
    session.setActive(true);
    recorder_->record();
}

void ChatVoiceRecorderVC::finishRecording() {
    resetCounters();
    if (recorder_ && recorder_->isRecording()) {
        recorder_->stop();
    }
    // The report does not depend on the recorder still running, and it is made inside this call
    // with the path and name of the latest beginRecordByFileName.
    if (vrbDelegate != nullptr) {
        vrbDelegate->VoiceRecorderBaseVCRecordFinish(recordFilePath, recordFileName);
    }
}

void ChatVoiceRecorderVC::audioRecorderDidFinishRecording(services::AVAudioRecorder&, bool) {
    foundation::Log::line("录音停止");
    resetCounters();
}

void ChatVoiceRecorderVC::audioRecorderBeginInterruption(services::AVAudioRecorder&) {
    foundation::Log::line("录音开始");
    resetCounters();
}

void ChatVoiceRecorderVC::audioRecorderEndInterruption(services::AVAudioRecorder&) {
    foundation::Log::line("录音中断");
    resetCounters();
}
