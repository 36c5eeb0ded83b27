#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

// Waits in real time for what another thread or process does (a worker, a loopback server, a
// client process), looking again every few milliseconds; false when the condition still does not
// hold after the time-out, which keeps a lost reply from hanging the whole test run. The
// condition is asked once more at the time-out, so a slow last step is not taken for a failure.
inline bool waitUntil(const std::function<bool()>& condition, std::chrono::steady_clock::duration timeout,
                      std::chrono::steady_clock::duration interval = std::chrono::milliseconds(2)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return condition();
        }
        std::this_thread::sleep_for(interval);
    }
    return true;
}

}  // namespace testsupport
