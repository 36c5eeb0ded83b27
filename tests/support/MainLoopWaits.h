#pragma once

#include <chrono>
#include <functional>

#include "runtime/foundation/RunLoop.h"
#include "tests/support/Waits.h"

// Waits of a test on the main run loop while workers (HTTP transfers, loopback servers) finish on
// their own threads; the time-out keeps a lost reply from hanging the whole test run.
namespace main_loop_waits {

// Runs what is due on the main loop until the condition holds; false when it still does not after
// the time-out.
inline bool runMainLoopUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    return testsupport::waitUntil(
        [&] {
            if (condition()) {
                return true;
            }
            foundation::RunLoop::main().runDue();
            return condition();
        },
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(timeoutSeconds)));
}

// Runs what is due until nothing is, including what the run itself posts.
inline void drainMainLoop() {
    while (foundation::RunLoop::main().runDue() > 0) {
    }
}

}  // namespace main_loop_waits
