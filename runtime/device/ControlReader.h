#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace uikit {

// Reads control lines on a worker thread, so that a pipe or terminal that has nothing to say
// never holds up the main loop, and posts each line to the main run loop in order. The worker
// wakes regularly to see whether it should stop, so it can be joined at the end of a run.
class ControlReader {
public:
    using LineHandler = std::function<void(std::string line)>;

    // path "-" reads standard input. Returns nullptr, with a log line, when the file can't be opened.
    static std::unique_ptr<ControlReader> open(const std::string& path, LineHandler onLine);

    ~ControlReader();
    ControlReader(const ControlReader&) = delete;
    ControlReader& operator=(const ControlReader&) = delete;

private:
    struct Shared {
        // Lines posted after the reader is gone are dropped, not handed to a dead handler.
        std::atomic<bool> alive{true};
        LineHandler onLine;
    };

    ControlReader(int fd, bool ownsFd, LineHandler onLine);
    void readLines();
    void post(std::string line);

    int fd_;
    bool ownsFd_;
    std::shared_ptr<Shared> shared_;
    std::atomic<bool> stopRequested_{false};
    std::thread worker_;
};

}  // namespace uikit
