#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace foundation {

using TimerId = std::uint64_t;

// The main thread's run loop. Work posted from any thread runs on the thread that runs the
// loop, in the order posted; delayed calls and repeating timers fire on the installed Clock.
class RunLoop {
public:
    static RunLoop& main();

    // Thread-safe: queue fn to run on the loop's thread at its next turn.
    void post(std::function<void()> fn);
    // Main thread only: run fn once after delaySeconds, or every intervalSeconds.
    TimerId postAfter(double delaySeconds, std::function<void()> fn);
    TimerId addRepeatingTimer(double intervalSeconds, std::function<void()> fn);
    void cancel(TimerId id);
    bool isScheduled(TimerId id) const;

    // Runs everything due now (posted work first, then due timers in fire-time order);
    // returns how many calls ran.
    int runDue();
    // Real clock: sleeps until the next timer or posted work, then runs it; stops at the
    // deadline (steady seconds) or when stop() is called. Returns false when stopped.
    // With a ManualClock installed the clock jumps from timer to timer up to the deadline, as
    // advanceBy does; work that other threads have not posted yet is then not waited for.
    bool runUntil(double steadyDeadline);
    // Real clock: runs until condition() is true (checked after each turn) or the deadline.
    // Returns true when the condition became true, false at the deadline or on stop().
    bool runUntil(const std::function<bool()>& condition, double steadyDeadline);
    // Thread-safe; wakes a waiting runUntil. The request stays until resetForTesting().
    void stop();
    bool stopRequested() const;
    // Thread-safe: whether posted work waits for the loop's next turn, as a worker's result
    // does once it has been handed over.
    bool hasPostedWork() const;

    // Tests with a ManualClock: moves the clock forward by seconds, firing every timer that
    // falls due on the way at its own time, in order.
    void advanceBy(double seconds);

    // Drops all posted work and timers and clears the stop flag.
    void resetForTesting();

private:
    struct Timer {
        double fireAt;
        double interval;  // 0 for a one-shot call
        std::function<void()> fn;
    };

    enum class RunEnd { ConditionMet, DeadlineReached, Stopped };

    TimerId addTimer(double delay, double interval, std::function<void()> fn);
    bool runNextDueTimer(double now);
    // Only timers up to newestEligible take part, so that a callback that adds a timer due at
    // once cannot keep one turn going for ever.
    bool runNextDueTimer(double now, TimerId newestEligible);
    int runPosted();
    RunEnd run(const std::function<bool()>* condition, double steadyDeadline);
    RunEnd runOnManualClock(const std::function<bool()>* condition, double steadyDeadline);
    std::optional<double> earliestFireAt() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> posted_;
    std::map<TimerId, Timer> timers_;
    TimerId nextTimerId_ = 1;
    bool stopRequested_ = false;
};

}  // namespace foundation
