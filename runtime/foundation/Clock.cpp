/*
 * Hands out the time through a replaceable clock: current() gives the installed one, or a
 * process-wide real clock when none is installed. The installed pointer is not owned, so whoever
 * installs a clock must keep it alive until it is replaced.
 */
#include "runtime/foundation/Clock.h"

#include <atomic>
#include <chrono>

namespace foundation {

namespace {

std::atomic<Clock*> installedClock{nullptr};

}  // namespace

Clock& Clock::current() {
    static RealClock realClock;
    Clock* installed = installedClock.load(std::memory_order_acquire);
    return installed ? *installed : realClock;
}

void Clock::install(Clock* clock) {
    // Pairs with the acquire load in current(): a thread that sees the pointer also sees the
    // finished clock behind it.
    installedClock.store(clock, std::memory_order_release);
}

double RealClock::steadySeconds() const {
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

double RealClock::secondsSince1970() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

}  // namespace foundation
