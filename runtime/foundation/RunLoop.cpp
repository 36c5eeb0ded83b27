#include "runtime/foundation/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Log.h"

namespace foundation {

namespace {

// A timer due within this of "now" is due: steps of 1/60 s summed two ways differ in the last
// bit, and a frame must not slip into the next step because of it.
constexpr double dueTolerance = 1e-9;
// NSTimer's floor for a non-positive interval (0.1 ms); a zero interval would never let
// advanceBy end.
constexpr double minimumRepeatInterval = 0.0001;
// Longest single wait, so that an infinite deadline never overflows the wait's duration.
constexpr double longestWaitSeconds = 3600.0;
// Turns at one instant of a manual clock before advanceBy decides that callbacks keep adding
// work due at once.
constexpr int turnsAtOneInstantLimit = 100000;

}  // namespace

RunLoop& RunLoop::main() {
    // Lives for the whole process: singletons destroyed at exit may still call it.
    static RunLoop* mainLoop = new RunLoop();
    return *mainLoop;
}

void RunLoop::post(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(fn));
    }
    wake_.notify_all();
}

TimerId RunLoop::postAfter(double delaySeconds, std::function<void()> fn) {
    return addTimer(delaySeconds, 0.0, std::move(fn));
}

TimerId RunLoop::addRepeatingTimer(double intervalSeconds, std::function<void()> fn) {
    const double interval = intervalSeconds > minimumRepeatInterval ? intervalSeconds : minimumRepeatInterval;
    return addTimer(interval, interval, std::move(fn));
}

TimerId RunLoop::addTimer(double delay, double interval, std::function<void()> fn) {
    // NaN and negative delays mean "as soon as possible".
    const double safeDelay = delay > 0.0 ? delay : 0.0;
    const double fireAt = Clock::current().steadySeconds() + safeDelay;
    TimerId id;
    {
        std::lock_guard lock(mutex_);
        id = nextTimerId_++;
        timers_.emplace(id, Timer{fireAt, interval, std::move(fn)});
    }
    wake_.notify_all();
    return id;
}

void RunLoop::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    timers_.erase(id);
}

bool RunLoop::isScheduled(TimerId id) const {
    std::lock_guard lock(mutex_);
    return timers_.count(id) != 0;
}

int RunLoop::runPosted() {
    // Work posted while this batch runs waits for the next turn, so the order stays the order
    // of posting and a callback that posts again cannot starve the timers.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(posted_);
    }
    int ran = 0;
    for (std::function<void()>& fn : batch) {
        if (fn) {
            fn();
        }
        ++ran;
    }
    return ran;
}

bool RunLoop::runNextDueTimer(double now) {
    return runNextDueTimer(now, std::numeric_limits<TimerId>::max());
}

bool RunLoop::runNextDueTimer(double now, TimerId newestEligible) {
    std::function<void()> fn;
    {
        std::lock_guard lock(mutex_);
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end() && it->first <= newestEligible; ++it) {
            if (it->second.fireAt > now + dueTolerance) {
                continue;
            }
            // Ids rise with creation, so the first of equal fire times is the older timer.
            if (next == timers_.end() || it->second.fireAt < next->second.fireAt) {
                next = it;
            }
        }
        if (next == timers_.end()) {
            return false;
        }
        Timer& timer = next->second;
        if (timer.interval <= 0.0) {
            fn = std::move(timer.fn);
            timers_.erase(next);
        } else {
            fn = timer.fn;
            // Re-armed from the time it was due, not from now, so a repeating timer keeps its
            // rhythm; fires missed while the loop was held up are dropped, as NSTimer does.
            timer.fireAt += timer.interval;
            if (timer.fireAt <= now + dueTolerance) {
                const double missed = std::floor((now + dueTolerance - timer.fireAt) / timer.interval) + 1.0;
                timer.fireAt += missed * timer.interval;
            }
        }
    }
    if (fn) {
        fn();
    }
    return true;
}

int RunLoop::runDue() {
    const double now = Clock::current().steadySeconds();
    int ran = runPosted();
    TimerId newestEligible;
    {
        std::lock_guard lock(mutex_);
        newestEligible = nextTimerId_ - 1;
    }
    while (runNextDueTimer(now, newestEligible)) {
        ++ran;
    }
    return ran;
}

std::optional<double> RunLoop::earliestFireAt() const {
    std::lock_guard lock(mutex_);
    std::optional<double> earliest;
    for (const auto& [id, timer] : timers_) {
        if (!earliest || timer.fireAt < *earliest) {
            earliest = timer.fireAt;
        }
    }
    return earliest;
}

bool RunLoop::hasPostedWork() const {
    std::lock_guard lock(mutex_);
    return !posted_.empty();
}

bool RunLoop::runUntil(double steadyDeadline) {
    return run(nullptr, steadyDeadline) != RunEnd::Stopped;
}

bool RunLoop::runUntil(const std::function<bool()>& condition, double steadyDeadline) {
    return run(&condition, steadyDeadline) == RunEnd::ConditionMet;
}

RunLoop::RunEnd RunLoop::run(const std::function<bool()>* condition, double steadyDeadline) {
    if (dynamic_cast<ManualClock*>(&Clock::current())) {
        return runOnManualClock(condition, steadyDeadline);
    }
    for (;;) {
        runDue();
        if (condition && *condition && (*condition)()) {
            return RunEnd::ConditionMet;
        }
        if (stopRequested()) {
            return RunEnd::Stopped;
        }
        const double now = Clock::current().steadySeconds();
        if (now >= steadyDeadline) {
            return RunEnd::DeadlineReached;
        }
        double wakeAt = steadyDeadline;
        if (const std::optional<double> fireAt = earliestFireAt()) {
            wakeAt = std::min(wakeAt, *fireAt);
        }
        const double waitSeconds = std::min(wakeAt - now, longestWaitSeconds);
        if (waitSeconds <= 0.0) {
            continue;
        }
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, std::chrono::duration<double>(waitSeconds),
                       [this] { return !posted_.empty() || stopRequested_; });
    }
}

RunLoop::RunEnd RunLoop::runOnManualClock(const std::function<bool()>* condition, double steadyDeadline) {
    auto& clock = dynamic_cast<ManualClock&>(Clock::current());
    for (;;) {
        runDue();
        if (condition && *condition && (*condition)()) {
            return RunEnd::ConditionMet;
        }
        if (stopRequested()) {
            return RunEnd::Stopped;
        }
        if (hasPostedWork()) {
            continue;
        }
        const double now = clock.steadySeconds();
        if (now >= steadyDeadline) {
            return RunEnd::DeadlineReached;
        }
        const std::optional<double> fireAt = earliestFireAt();
        clock.advanceTo(fireAt && *fireAt < steadyDeadline ? std::max(*fireAt, now) : steadyDeadline);
    }
}

void RunLoop::stop() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    wake_.notify_all();
}

bool RunLoop::stopRequested() const {
    std::lock_guard lock(mutex_);
    return stopRequested_;
}

void RunLoop::advanceBy(double seconds) {
    auto* clock = dynamic_cast<ManualClock*>(&Clock::current());
    if (!clock) {
        Log::line("RunLoop::advanceBy: the installed clock is not a ManualClock; nothing ran");
        return;
    }
    const double target = clock->steadySeconds() + (seconds > 0.0 ? seconds : 0.0);
    int turnsAtThisInstant = 0;
    double instant = clock->steadySeconds();
    for (;;) {
        runDue();
        const std::optional<double> fireAt = earliestFireAt();
        const bool timerDue = fireAt && *fireAt <= target + dueTolerance;
        if (!timerDue && !hasPostedWork()) {
            break;
        }
        if (timerDue) {
            clock->advanceTo(std::min(*fireAt, target));
        }
        if (clock->steadySeconds() == instant) {
            if (++turnsAtThisInstant > turnsAtOneInstantLimit) {
                Log::line("RunLoop::advanceBy: callbacks keep adding work due at once; stopped early");
                break;
            }
        } else {
            instant = clock->steadySeconds();
            turnsAtThisInstant = 0;
        }
    }
    clock->advanceTo(target);
}

void RunLoop::resetForTesting() {
    // The dropped callbacks are destroyed outside the lock: their captures may post or cancel.
    std::deque<std::function<void()>> droppedWork;
    std::map<TimerId, Timer> droppedTimers;
    std::lock_guard lock(mutex_);
    droppedWork.swap(posted_);
    droppedTimers.swap(timers_);
    stopRequested_ = false;
}

}  // namespace foundation
