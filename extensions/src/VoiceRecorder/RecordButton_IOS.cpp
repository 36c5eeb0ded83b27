/*
 * Keeps the state of voice recording and playback and connects the recorder, the converter and the
 * audio player. A recording goes from startRecord through endRecord, after which its name remains
 * in originWav for playback and for the AMR copy. The flags follow the start and stop calls and
 * the delegate callbacks. The recorder and the player hold raw pointers back to this object, which
 * are cleared on destruction.
 */
#include "extensions/src/VoiceRecorder/RecordButton_IOS.h"

#include "extensions/src/VoiceConverter/VoiceConverter.h"
#include "runtime/foundation/Log.h"

namespace {

constexpr const char* kRecordedExtension = ".wav";

// The size test comes first because the subtraction would wrap for a text shorter than the ending.
// The comparison is case-sensitive, so ".WAV" does not match.
bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

RecordButton_IOS::RecordButton_IOS() {
    recorderVC_.vrbDelegate = this;
}

RecordButton_IOS::~RecordButton_IOS() {
    recorderVC_.vrbDelegate = nullptr;
    if (player_) {
        player_->delegate = nullptr;
    }
}

void RecordButton_IOS::startRecord(int number) {
    stopPlayVoice();
    // The number is the file name: 7 records to "7.wav", and using 7 again overwrites that file.
    originWav = std::to_string(number);
    recorderVC_.beginRecordByFileName(originWav);
    m_isRecording = true;
}

void RecordButton_IOS::endRecord() {
    // A second call, or one without a recording, does nothing, so the finish report is not
    // repeated.
    if (!m_isRecording) {
        return;
    }
    m_isRecording = false;
    recorderVC_.finishRecording();
}

// Runs inside finishRecording, thus usually within endRecord. Clearing the flag here also covers a
// finishRecording made directly through recorderVC().
void RecordButton_IOS::VoiceRecorderBaseVCRecordFinish(const std::string& filePath, const std::string&) {
    foundation::Log::format("录音完成，文件路径:%s", filePath.c_str());
    m_isRecording = false;
}

std::string RecordButton_IOS::getVoicePath() const {
    return originWav.empty() ? "" : VoiceRecorderBaseVC::getPathByFileName(originWav, "wav");
}

std::string RecordButton_IOS::getUploadVoicePath() {
    if (originWav.empty()) {
        return "";
    }
    // Recording 7 is read from "7.wav" and written to "7wavToAmr.amr". The conversion runs on the
    // calling thread at each call.
    convertAmr = originWav + "wavToAmr";
    const std::string amrPath = VoiceRecorderBaseVC::getPathByFileName(convertAmr, "amr");
    VoiceConverter::wavToAmr(VoiceRecorderBaseVC::getPathByFileName(originWav, "wav"), amrPath);
    foundation::Log::format("转换完成，文件路径:%s", amrPath.c_str());
    return amrPath;
}

// Replaces the previous player, detaching its delegate first so that a late callback from it
// cannot clear the flag of the new playback. The callers get here only while m_isAudioPlaying is
// false, so a failure leaves it false.
bool RecordButton_IOS::startPlayer(const std::string& path) {
    if (player_) {
        player_->delegate = nullptr;
        player_.reset();
    }
    player_ = services::AVAudioPlayer::initWithContentsOfURL(path);
    if (!player_ || !player_->play()) {
        // A file that cannot be played must not block every later playback.
        player_.reset();
        foundation::Log::format("cannot play %s", path.c_str());
        return false;
    }
    player_->delegate = this;
    m_isAudioPlaying = true;
    return true;
}

// Chooses between the given file and the current recording by the ".wav" ending alone; null
// becomes an empty string and so selects the recording. A call during playback sets the total time
// to 0 and lets the playback go on.
void RecordButton_IOS::playVoice(const char* path) {
    foundation::Log::line("cocos2d recording playing on IOS.");
    const std::string given = path != nullptr ? path : "";
    if (endsWith(given, kRecordedExtension)) {
        foundation::Log::format("cocos2d recording playwith wav set file=%s", given.c_str());
        if (m_isAudioPlaying) {
            m_pTotalTime = 0;
            return;
        }
        foundation::Log::format("playvoice fileName = %s", given.c_str());
        if (VoiceRecorderBaseVC::fileExistsAtPath(given)) {
            foundation::Log::line("file is exist");
        }
        // The duration is cut to whole seconds: 3.9 becomes 3, and a clip under one second gives
        // 0, the same as a failed start.
        m_pTotalTime = startPlayer(given) ? static_cast<int>(player_->duration()) : 0;
        return;
    }
    foundation::Log::line("cocos2d recording playwith wav local file!");
    if (originWav.empty()) {
        return;
    }
    if (m_isAudioPlaying) {
        m_pTotalTime = 0;
        return;
    }
    const std::string recording = getVoicePath();
    foundation::Log::format("cocos2d playOriginWav =%s", recording.c_str());
    // For the current recording the total time becomes 1 once playback starts, whatever its
    // length; getVoiceDuration gives the real seconds.
    m_pTotalTime = startPlayer(recording) ? 1 : 0;
}

// The flag is cleared even if the player has already ended. The player object stays until
// startPlayer replaces it.
void RecordButton_IOS::stopPlayVoice() {
    if (m_isAudioPlaying && player_ && player_->isPlaying()) {
        player_->stop();
    }
    m_isAudioPlaying = false;
}

int RecordButton_IOS::getVoiceDuration(const char* path) const {
    if (path == nullptr) {
        foundation::Log::line("fileName is NULL");
        return 0;
    }
    foundation::Log::format("cocos2d getVioceDuration filename = %s", path);
    // A separate player is opened just to read the length and never played, so a running playback
    // is not disturbed.
    std::unique_ptr<services::AVAudioPlayer> player = services::AVAudioPlayer::initWithContentsOfURL(path);
    const int seconds = player ? static_cast<int>(player->duration()) : 0;
    foundation::Log::format("cocos2d getVioceDuration totalTime = %d", seconds);
    return seconds;
}

void RecordButton_IOS::audioPlayerDidFinishPlaying(services::AVAudioPlayer& player, bool) {
    foundation::Log::line("audioPlayerDidFinishPlaying--------------------");
    m_isAudioPlaying = false;
    // Only the delegate is cleared. The player is the caller here, so destroying it now would pull
    // the object from under its own call.
    player.delegate = nullptr;
}
