#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "runtime/foundation/RunLoop.h"

// Waits of a test on the main run loop while workers (HTTP transfers, loopback servers) finish on
// their own threads; the time-out keeps a lost reply from hanging the whole test run.
namespace main_loop_waits {

// Runs what is due on the main loop until the condition holds; false when it still does not after
// the time-out.
inline bool runMainLoopUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        foundation::RunLoop::main().runDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Runs what is due until nothing is, including what the run itself posts.
inline void drainMainLoop() {
    while (foundation::RunLoop::main().runDue() > 0) {
    }
}

}  // namespace main_loop_waits
