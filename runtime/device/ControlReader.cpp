/*
 * Feeds the lines of a file, pipe or terminal to a handler on the main run loop. A worker thread
 * polls the descriptor, collects bytes until a line is complete and posts it. The handler lives in
 * a shared block that posted tasks also hold, so a task may run after the reader has been
 * destroyed. The worker stops at the end of input, on an error or on request.
 */
#include "runtime/device/ControlReader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"

namespace uikit {

namespace {

// How often a quiet worker looks whether the run has ended.
constexpr int kStopCheckMilliseconds = 100;

}  // namespace

std::unique_ptr<ControlReader> ControlReader::open(const std::string& path, LineHandler onLine) {
    if (path == "-") {
        // Standard input belongs to the process, so it is marked as not owned and stays open.
        return std::unique_ptr<ControlReader>(new ControlReader(STDIN_FILENO, false, std::move(onLine)));
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        foundation::Log::line("control: can't open " + path);
        return nullptr;
    }
    return std::unique_ptr<ControlReader>(new ControlReader(fd, true, std::move(onLine)));
}

ControlReader::ControlReader(int fd, bool ownsFd, LineHandler onLine)
    : fd_(fd), ownsFd_(ownsFd), shared_(std::make_shared<Shared>()) {
    shared_->onLine = std::move(onLine);
    // The thread starts last because readLines uses the other members at once.
    worker_ = std::thread([this] { readLines(); });
}

ControlReader::~ControlReader() {
    // Clearing alive drops lines that are queued but not yet run. The descriptor is closed only
    // after the join, since the worker may still be reading it.
    shared_->alive = false;
    stopRequested_ = true;
    worker_.join();
    if (ownsFd_) {
        ::close(fd_);
    }
}

void ControlReader::post(std::string line) {
    // The task captures the shared block, not this, which may be gone by then.
    foundation::RunLoop::main().post([shared = shared_, line = std::move(line)]() mutable {
        if (shared->alive) {
            shared->onLine(std::move(line));
        }
    });
}

void ControlReader::readLines() {
    std::string partial;
    char buffer[4096];
    while (!stopRequested_) {
        pollfd request{fd_, POLLIN, 0};
        int ready = ::poll(&request, 1, kStopCheckMilliseconds);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            foundation::Log::line("control: reading the control file failed");
            break;
        }
        if (ready == 0) {
            continue;
        }
        ssize_t count = ::read(fd_, buffer, sizeof buffer);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count < 0) {
            foundation::Log::line("control: reading the control file failed");
            break;
        }
        if (count == 0) {
            break;
        }
        partial.append(buffer, static_cast<std::size_t>(count));
        std::size_t start = 0;
        for (std::size_t end = partial.find('\n'); end != std::string::npos;
             end = partial.find('\n', start)) {
            post(partial.substr(start, end - start));
            start = end + 1;
        }
        // What remains is an unfinished line: reading "quit\nta" posts "quit" and keeps "ta" for
        // the next read.
        partial.erase(0, start);
    }
    // A last line without its line break still counts.
    if (!partial.empty() && !stopRequested_) {
        post(std::move(partial));
    }
}

}  // namespace uikit
