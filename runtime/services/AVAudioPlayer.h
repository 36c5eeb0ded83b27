#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/foundation/RunLoop.h"

namespace services {

class AVAudioPlayer;

class AVAudioPlayerDelegate {
public:
    virtual ~AVAudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(AVAudioPlayer& player, bool successfully) = 0;
};

// The speaker's sound player for WAV files. Nothing sounds: the player reads the file's header
// for its length, keeps what was played, and reports the finish on the main run loop once the
// clock has passed the length.
class AVAudioPlayer {
public:
    // initWithContentsOfURL:error: nothing for a file that cannot be read as WAV audio.
    static std::unique_ptr<AVAudioPlayer> initWithContentsOfURL(const std::string& path);
    ~AVAudioPlayer();
    AVAudioPlayer(const AVAudioPlayer&) = delete;
    AVAudioPlayer& operator=(const AVAudioPlayer&) = delete;

    AVAudioPlayerDelegate* delegate = nullptr;

    bool play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds: the data chunk's bytes over the bytes a second.
    double duration() const { return duration_; }
    const std::string& path() const { return path_; }

    // The files whose playback started, in order.
    static const std::vector<std::string>& playedFilesForTesting();
    static void resetForTesting();

private:
    AVAudioPlayer(std::string path, double duration);
    void finish();

    std::string path_;
    double duration_ = 0;
    bool playing_ = false;
    foundation::TimerId finishTimer_ = 0;
};

}  // namespace services
