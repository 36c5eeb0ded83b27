/*
 * Drives the main run loop through posted work, one-shot and repeating timers, cancellation and
 * stopping. Most tests install a ManualClock, so time moves only when the test or the loop moves
 * it and the firing times can be compared with exact expectations. Those that need real waiting or
 * a second thread switch back to the real clock with Clock::install(nullptr) and use generous
 * deadlines. The loop and the installed clock are process-wide, so the fixture resets both.
 */
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"

namespace foundation {
namespace {

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::install(&clock_);
        RunLoop::main().resetForTesting();
    }
    void TearDown() override {
        // Callbacks left in the loop may refer to the fixture or to a test's locals, so they are
        // dropped here. The clock is then uninstalled because clock_ is about to be destroyed with
        // the fixture.
        RunLoop::main().resetForTesting();
        Clock::install(nullptr);
    }

    // Records the callback's name with the clock's time when it ran.
    std::function<void()> recorder(std::string name) {
        return [this, name = std::move(name)] { fired_.emplace_back(name, clock_.steadySeconds()); };
    }

    ManualClock clock_;
    std::vector<std::pair<std::string, double>> fired_;
};

TEST_F(RunLoopTest, PostedWorkRunsBeforeDueTimersInPostingOrder) {
    RunLoop& loop = RunLoop::main();
    // The timer is due at once and is registered first, yet it runs last: a turn handles posted
    // work before timers.
    loop.postAfter(0.0, recorder("timer"));
    loop.post(recorder("first post"));
    loop.post(recorder("second post"));
    EXPECT_EQ(loop.runDue(), 3);
    ASSERT_EQ(fired_.size(), 3u);
    EXPECT_EQ(fired_[0].first, "first post");
    EXPECT_EQ(fired_[1].first, "second post");
    EXPECT_EQ(fired_[2].first, "timer");
}

TEST_F(RunLoopTest, AdvanceByFiresEachTimerAtItsOwnTimeInOrder) {
    RunLoop& loop = RunLoop::main();
    loop.postAfter(0.3, recorder("late"));
    loop.postAfter(0.1, recorder("early"));
    loop.addRepeatingTimer(0.25, recorder("repeating"));
    // The clock stops at each due time on the way instead of jumping straight to 0.6, which is why
    // a callback sees its own time. The repeating timer's third call would be due at 0.75, outside
    // this span.
    loop.advanceBy(0.6);
    const std::vector<std::pair<std::string, double>> expected = {
        {"early", 0.1}, {"repeating", 0.25}, {"late", 0.3}, {"repeating", 0.5}};
    ASSERT_EQ(fired_.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fired_[i].first, expected[i].first) << "call " << i;
        EXPECT_DOUBLE_EQ(fired_[i].second, expected[i].second) << "call " << i;
    }
    // After the last timer at 0.5 the clock still moves on to the full distance asked for.
    EXPECT_DOUBLE_EQ(clock_.steadySeconds(), 0.6);
}

TEST_F(RunLoopTest, RepeatingTimerKeepsItsRhythmFrameByFrame) {
    int frames = 0;
    // 1/60 has no exact binary form, so the sum of the steps and the timer's due times can differ
    // by rounding. A frame must be neither lost nor doubled over 120 steps.
    RunLoop::main().addRepeatingTimer(1.0 / 60, [&frames] { ++frames; });
    for (int step = 0; step < 120; ++step) {
        RunLoop::main().advanceBy(1.0 / 60);
    }
    EXPECT_EQ(frames, 120);
    // One large step fires all 60 calls within it, since each is reached at its due time and none
    // counts as missed.
    RunLoop::main().advanceBy(1.0);
    EXPECT_EQ(frames, 180);
}

TEST_F(RunLoopTest, LateRepeatingTimerReArmsFromItsDueTimeAndDropsMissedFires) {
    RunLoop::main().addRepeatingTimer(1.0, recorder("tick"));
    clock_.advance(1.5);
    RunLoop::main().runDue();
    // Due at 1.0, run late at 1.5: the next is still due at 2.0.
    RunLoop::main().advanceBy(0.5);
    // The clock goes from 2.0 to 4.2 without the loop running, unlike advanceBy, and that is what
    // makes the timer late.
    clock_.advance(2.2);
    // 3.0 and 4.0 were missed: one call now, the next at 5.0.
    EXPECT_EQ(RunLoop::main().runDue(), 1);
    RunLoop::main().advanceBy(0.8);
    const std::vector<double> expected = {1.5, 2.0, 4.2, 5.0};
    ASSERT_EQ(fired_.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(fired_[i].second, expected[i]) << "call " << i;
    }
}

TEST_F(RunLoopTest, CallbacksMayCancelThemselvesAndAddTimers) {
    RunLoop& loop = RunLoop::main();
    int repeats = 0;
    // Declared before the timer is added so that the lambda can capture it by reference. The first
    // call happens inside advanceBy, by which time the real id has been stored.
    TimerId repeating = 0;
    repeating = loop.addRepeatingTimer(1.0, [&] {
        if (++repeats == 3) {
            loop.cancel(repeating);
        }
    });
    // The inner timer counts from the time of the outer callback, 0.5 + 0.25 = 0.75, and still
    // fires within the same advanceBy.
    loop.postAfter(0.5, [&] { loop.postAfter(0.25, recorder("added")); });
    loop.advanceBy(10.0);
    EXPECT_EQ(repeats, 3);
    EXPECT_FALSE(loop.isScheduled(repeating));
    ASSERT_EQ(fired_.size(), 1u);
    EXPECT_DOUBLE_EQ(fired_[0].second, 0.75);
}

TEST_F(RunLoopTest, WorkAddedDuringATurnWaitsForTheNextTurn) {
    RunLoop& loop = RunLoop::main();
    int calls = 0;
    std::function<void()> again;
    // Each call schedules another that is due immediately. If a turn also took up work added while
    // it was running, runDue would never return.
    again = [&] {
        ++calls;
        loop.postAfter(0.0, again);
    };
    loop.postAfter(0.0, again);
    EXPECT_EQ(loop.runDue(), 1);
    EXPECT_EQ(loop.runDue(), 1);
    EXPECT_EQ(calls, 2);
}

TEST_F(RunLoopTest, CancelledTimerNeverRuns) {
    RunLoop& loop = RunLoop::main();
    const TimerId id = loop.postAfter(1.0, recorder("cancelled"));
    EXPECT_TRUE(loop.isScheduled(id));
    loop.cancel(id);
    loop.advanceBy(2.0);
    EXPECT_TRUE(fired_.empty());
}

TEST_F(RunLoopTest, RunUntilOnAManualClockJumpsToTheTimer) {
    bool done = false;
    RunLoop::main().postAfter(2.0, [&done] { done = true; });
    // The second argument is a point on the clock, not a duration. The condition holds after the
    // timer at 2.0, so the loop stops there and does not go on to 10.0.
    EXPECT_TRUE(RunLoop::main().runUntil([&done] { return done; }, 10.0));
    EXPECT_DOUBLE_EQ(clock_.steadySeconds(), 2.0);
    // Without a condition the result tells whether the deadline was reached, and an idle loop on a
    // manual clock simply moves to it.
    EXPECT_TRUE(RunLoop::main().runUntil(5.0));
    EXPECT_DOUBLE_EQ(clock_.steadySeconds(), 5.0);
}

TEST_F(RunLoopTest, AdvanceByWithoutAManualClockRunsNothing) {
    Clock::install(nullptr);
    RunLoop::main().postAfter(0.0, recorder("timer"));
    // Real time cannot be moved forward by hand, so advanceBy logs a message and does nothing
    // more. Even a timer that is already due stays put.
    RunLoop::main().advanceBy(1.0);
    EXPECT_TRUE(fired_.empty());
    EXPECT_TRUE(Log::contains("not a ManualClock"));
}

TEST_F(RunLoopTest, PostFromAnotherThreadWakesRunUntilOnTheRealClock) {
    Clock::install(nullptr);
    RunLoop& loop = RunLoop::main();
    std::atomic<bool> delivered = false;
    const double start = Clock::current().steadySeconds();
    // The worker only queues the inner lambda. It runs on the thread that is inside runUntil,
    // which may be asleep when the post arrives.
    std::thread worker([&] { loop.post([&] { delivered = true; }); });
    const bool met = loop.runUntil([&] { return delivered.load(); }, start + 5.0);
    worker.join();
    EXPECT_TRUE(met);
    // Woken by the post, not by the deadline.
    EXPECT_LT(Clock::current().steadySeconds() - start, 4.0);
}

TEST_F(RunLoopTest, StopFromAnotherThreadEndsRunUntil) {
    Clock::install(nullptr);
    RunLoop& loop = RunLoop::main();
    const double start = Clock::current().steadySeconds();
    // The worker may call stop before runUntil has begun, so the request has to be remembered and
    // not just wake a loop that is waiting.
    std::thread worker([&] { loop.stop(); });
    const bool reachedDeadline = loop.runUntil(start + 5.0);
    worker.join();
    EXPECT_FALSE(reachedDeadline);
    EXPECT_TRUE(loop.stopRequested());
    EXPECT_LT(Clock::current().steadySeconds() - start, 4.0);
}

TEST_F(RunLoopTest, RealClockTimerFiresAfterItsDelay) {
    Clock::install(nullptr);
    bool fired = false;
    const double start = Clock::current().steadySeconds();
    RunLoop::main().postAfter(0.02, [&fired] { fired = true; });
    EXPECT_TRUE(RunLoop::main().runUntil([&fired] { return fired; }, start + 10.0));
    // Only the lower bound is exact: a busy machine may run the timer late, but it must not run
    // early.
    EXPECT_GE(Clock::current().steadySeconds() - start, 0.02);
}

}  // namespace
}  // namespace foundation
