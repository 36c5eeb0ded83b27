#include "runtime/services/AVAudioRecorder.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "runtime/foundation/Clock.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/RecentRecord.h"

namespace services {

namespace {

constexpr double kToneHertz = 440.0;
// Well below the 16-bit limit of 32767, so the tone's samples fit without clipping.
constexpr double kToneAmplitude = 8000.0;
// The device's recorder stops at this length whatever the caller does.
constexpr double kMaxRecordingSeconds = 600.0;

// Samples take precedence over wavPath. The optional separates no samples set from an empty
// recording.
struct Source {
    std::optional<std::vector<std::int16_t>> samples;
    std::string wavPath;
};

Source& source() {
    static Source current;
    return current;
}

std::vector<std::string>& recordedFiles() {
    static std::vector<std::string> files;
    return files;
}

// Writes the lowest byte first: 8000 (0x1F40) in 4 bytes becomes 40 1F 00 00.
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// The caller makes sure offset + count is within bytes. It starts from the last byte, the most
// significant one.
std::uint32_t readLittleEndian(const std::string& bytes, std::size_t offset, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// The samples of a 16-bit WAV file's data chunk; nothing for a file that is not one.
std::optional<std::vector<std::int16_t>> samplesOfWav(const std::string& path) {
    std::optional<std::string> bytes = foundation::FileManager::contentsAtPath(path);
    if (!bytes || bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0 ||
        bytes->compare(8, 4, "WAVE") != 0) {
        return std::nullopt;
    }
    std::size_t offset = 12;
    while (offset + 8 <= bytes->size()) {
        const std::uint32_t size = readLittleEndian(*bytes, offset + 4, 4);
        if (bytes->compare(offset, 4, "data") == 0) {
            const std::size_t available = std::min<std::size_t>(size, bytes->size() - offset - 8);
            // Two bytes make a sample, so an odd last byte is dropped: 5 bytes give 2 samples.
            std::vector<std::int16_t> samples(available / 2);
            // Copied in the host's byte order, which agrees with WAV data on little-endian
            // machines; memcpy also avoids any alignment demand on the source bytes.
            std::memcpy(samples.data(), bytes->data() + offset + 8, samples.size() * 2);
            return samples;
        }
        // Skips the 8-byte header, the body and the pad byte that follows an odd-sized body.
        offset += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

AVAudioRecorder::AVAudioRecorder(std::string path, AVAudioRecorderSettings settings)
    : path_(std::move(path)), settings_(settings) {}

// Does not call stop(), so a recorder destroyed while recording writes no file and reports
// nothing.
AVAudioRecorder::~AVAudioRecorder() = default;

bool AVAudioRecorder::prepareToRecord() {
    return !path_.empty();
}

bool AVAudioRecorder::record() {
    if (path_.empty()) {
        return false;
    }
    recording_ = true;
    // Calling record() again while recording restarts the measured time from here.
    startedAt_ = foundation::Clock::current().steadySeconds();
    return true;
}

// Prepared samples are returned whole, whatever the elapsed time; seconds only sets the length of
// the tone.
std::vector<std::int16_t> AVAudioRecorder::heardSamples(double seconds) const {
    const Source& heard = source();
    if (heard.samples) {
        return *heard.samples;
    }
    if (!heard.wavPath.empty()) {
        if (std::optional<std::vector<std::int16_t>> samples = samplesOfWav(heard.wavPath)) {
            return *samples;
        }
        foundation::Log::format("AVAudioRecorder: %s is no 16-bit WAV file; recording a tone",
                                heard.wavPath.c_str());
    }
    const double rate = settings_.sampleRate > 0 ? settings_.sampleRate : 8000.0;
    // 2 seconds at 8000 samples a second give 16000 samples; the cap limits the tone to 4800000 at
    // that rate.
    const auto count = static_cast<std::size_t>(std::min(seconds, kMaxRecordingSeconds) * rate);
    std::vector<std::int16_t> tone(count);
    for (std::size_t i = 0; i < count; ++i) {
        tone[i] =
            static_cast<std::int16_t>(kToneAmplitude * std::sin(2 * M_PI * kToneHertz * double(i) / rate));
    }
    return tone;
}

void AVAudioRecorder::stop() {
    if (!recording_) {
        return;
    }
    recording_ = false;
    const double seconds = std::max(0.0, foundation::Clock::current().steadySeconds() - startedAt_);
    const std::vector<std::int16_t> samples = heardSamples(seconds);
    const auto rate = static_cast<std::uint32_t>(settings_.sampleRate > 0 ? settings_.sampleRate : 8000.0);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    constexpr std::uint32_t kFillerBytes = 4;

    std::string file = "RIFF";
    appendLittleEndian(file, 4 + 24 + 8 + kFillerBytes + 8 + dataBytes, 4);
    file += "WAVEfmt ";
    appendLittleEndian(file, 16, 4);
    appendLittleEndian(file, 1, 2);
    appendLittleEndian(file, 1, 2);
    appendLittleEndian(file, rate, 4);
    appendLittleEndian(file, rate * 2, 4);
    appendLittleEndian(file, 2, 2);
    appendLittleEndian(file, 16, 2);
    file += "FLLR";
    appendLittleEndian(file, kFillerBytes, 4);
    file.append(kFillerBytes, '\0');
    file += "data";
    appendLittleEndian(file, dataBytes, 4);
    file.append(reinterpret_cast<const char*>(samples.data()), dataBytes);

    const bool written = foundation::FileManager::writeAtomically(path_, file);
    if (written) {
        foundation::rememberRecent(recordedFiles(), path_);
    }
    if (delegate != nullptr) {
        delegate->audioRecorderDidFinishRecording(*this, written);
    }
}

void AVAudioRecorder::setSourceSamples(std::vector<std::int16_t> samples) {
    source().samples = std::move(samples);
}

void AVAudioRecorder::setSourceFile(const std::string& wavPath) {
    // Samples set earlier would otherwise still win over the file.
    source().samples.reset();
    source().wavPath = wavPath;
}

const std::vector<std::string>& AVAudioRecorder::recordedFilesForTesting() {
    return recordedFiles();
}

void AVAudioRecorder::resetForTesting() {
    source() = Source();
    recordedFiles().clear();
}

}  // namespace services
