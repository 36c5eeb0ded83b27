#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace services {

class AVAudioRecorder;

class AVAudioRecorderDelegate {
public:
    virtual ~AVAudioRecorderDelegate() = default;
    virtual void audioRecorderDidFinishRecording(AVAudioRecorder& recorder, bool successfully) = 0;
    virtual void audioRecorderBeginInterruption(AVAudioRecorder& recorder) = 0;
    virtual void audioRecorderEndInterruption(AVAudioRecorder& recorder) = 0;
};

// The recorder settings the system asks for (AVSampleRateKey, AVFormatIDKey kAudioFormatLinearPCM,
// AVLinearPCMBitDepthKey, AVNumberOfChannelsKey).
struct AVAudioRecorderSettings {
    double sampleRate = 44100.0;
    bool linearPCM = true;
    int bitDepth = 16;
    int channels = 2;
};

// The microphone recorder. A headless device has no microphone: what it "hears" is a source
// that a test sets (samples, or a WAV file whose samples are taken) or, by default, a 440 Hz
// tone lasting as long as the recording ran on the clock. The WAV file is written at stop, as
// the device's recorder writes it: a 16-byte fmt chunk and a filler chunk before "data".
class AVAudioRecorder {
public:
    // initWithURL:settings:error:
    AVAudioRecorder(std::string path, AVAudioRecorderSettings settings);
    ~AVAudioRecorder();
    AVAudioRecorder(const AVAudioRecorder&) = delete;
    AVAudioRecorder& operator=(const AVAudioRecorder&) = delete;

    AVAudioRecorderDelegate* delegate = nullptr;
    bool meteringEnabled = false;

    bool prepareToRecord();
    // Starts recording (an existing file at the path is overwritten at stop).
    bool record();
    bool isRecording() const { return recording_; }
    // Writes the file and tells the delegate.
    void stop();

    const std::string& path() const { return path_; }
    const AVAudioRecorderSettings& settings() const { return settings_; }

    // What the next recordings hear: these mono 16-bit samples, or the samples of a WAV file
    // (the client's setting), or nothing set: the generated tone.
    static void setSourceSamples(std::vector<std::int16_t> samples);
    static void setSourceFile(const std::string& wavPath);
    // Paths of the recordings written, in order.
    static const std::vector<std::string>& recordedFilesForTesting();
    static void resetForTesting();

private:
    std::vector<std::int16_t> heardSamples(double seconds) const;

    std::string path_;
    AVAudioRecorderSettings settings_;
    bool recording_ = false;
    double startedAt_ = 0;
};

}  // namespace services
