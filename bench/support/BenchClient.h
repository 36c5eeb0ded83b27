#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/foundation/Clock.h"

namespace uikit {
class DeviceSession;
}

// The client in this process on a bundle, as the process runner starts it, but on a clock that
// moves only when the bench moves it: frames run back to back instead of waiting on the display's
// real-time clock, and a frame's cost is the client's work alone. The home is a temporary folder,
// removed at the end; the engine log is discarded, and kept for reading (foundation::Log).
class BenchClient {
public:
    // Installs the client's classes (once a process) and launches the application.
    explicit BenchClient(const std::string& bundlePath);
    // Stops the application in the device's order.
    ~BenchClient();
    BenchClient(const BenchClient&) = delete;
    BenchClient& operator=(const BenchClient&) = delete;

    // Moves the clock one display-link interval at a time until the director has drawn count more
    // frames; whatever else falls due on the way (script timers, posted results) runs too.
    void runFrames(unsigned count);
    unsigned framesDrawn() const;

private:
    foundation::ManualClock clock_;
    std::filesystem::path root_;
    std::unique_ptr<uikit::DeviceSession> session_;
};

// The process's resident memory in kilobytes (VmRSS), 0 when it can't be read.
long residentKilobytes();
