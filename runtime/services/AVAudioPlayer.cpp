#include "runtime/services/AVAudioPlayer.h"

#include <cstdint>
#include <optional>

#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/RecentRecord.h"

namespace services {

namespace {

std::vector<std::string>& playedFiles() {
    static std::vector<std::string> files;
    return files;
}

// The caller must check that offset + count lies within bytes. The bytes 40 1F give 0x1F40, or
// 8000; the unsigned cast keeps bytes above 7F from being sign-extended.
std::uint32_t readLittleEndian(const std::string& bytes, std::size_t offset, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// The length of a WAV file's audio, walking its chunks; nothing when it is not WAV audio.
std::optional<double> wavDuration(const std::string& path) {
    std::optional<std::string> bytes = foundation::FileManager::contentsAtPath(path);
    if (!bytes || bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0 ||
        bytes->compare(8, 4, "WAVE") != 0) {
        return std::nullopt;
    }
    std::uint32_t bytesPerSecond = 0;
    std::size_t offset = 12;
    while (offset + 8 <= bytes->size()) {
        const std::uint32_t size = readLittleEndian(*bytes, offset + 4, 4);
        if (bytes->compare(offset, 4, "fmt ") == 0 && size >= 16 && offset + 24 <= bytes->size()) {
            // The byte rate lies 8 bytes into the chunk's body, after format, channel count and
            // sample rate.
            bytesPerSecond = readLittleEndian(*bytes, offset + 16, 4);
        } else if (bytes->compare(offset, 4, "data") == 0) {
            if (bytesPerSecond == 0) {
                return std::nullopt;
            }
            // Limits the declared size to the bytes present. With 32000 bytes at 16000 a second
            // the length is 2.0 seconds.
            const std::size_t available = std::min<std::size_t>(size, bytes->size() - offset - 8);
            return static_cast<double>(available) / bytesPerSecond;
        }
        // Chunks are padded to even length: size 5 advances 8 + 5 + 1 = 14 bytes.
        offset += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<AVAudioPlayer> AVAudioPlayer::initWithContentsOfURL(const std::string& path) {
    std::optional<double> duration = wavDuration(path);
    if (!duration) {
        return nullptr;
    }
    return std::unique_ptr<AVAudioPlayer>(new AVAudioPlayer(path, *duration));
}

AVAudioPlayer::AVAudioPlayer(std::string path, double duration)
    : path_(std::move(path)), duration_(duration) {}

AVAudioPlayer::~AVAudioPlayer() {
    // The timer's callback holds this pointer, so it must not outlive the player.
    if (finishTimer_ != 0) {
        foundation::RunLoop::main().cancel(finishTimer_);
    }
}

bool AVAudioPlayer::play() {
    if (playing_) {
        return true;
    }
    playing_ = true;
    foundation::rememberRecent(playedFiles(), path_);
    finishTimer_ = foundation::RunLoop::main().postAfter(duration_, [this] {
        finishTimer_ = 0;
        finish();
    });
    return true;
}

void AVAudioPlayer::stop() {
    if (finishTimer_ != 0) {
        foundation::RunLoop::main().cancel(finishTimer_);
        finishTimer_ = 0;
    }
    // A stopped player does not report a finish, as the device's does not.
    playing_ = false;
}

void AVAudioPlayer::finish() {
    // Reset before the delegate runs, or a play() from inside the callback would return without
    // starting.
    playing_ = false;
    if (delegate != nullptr) {
        delegate->audioPlayerDidFinishPlaying(*this, true);
    }
}

const std::vector<std::string>& AVAudioPlayer::playedFilesForTesting() {
    return playedFiles();
}

void AVAudioPlayer::resetForTesting() {
    playedFiles().clear();
}

}  // namespace services
