/*
 * Checks when and in which order the director's scheduler calls its targets, and that it gives
 * their references back. The tests drive time themselves by calling update with a fixed step, and
 * the targets write their name, method and elapsed time into a shared list. A newly scheduled
 * selector or script function uses its first update only to start counting, so it fires one step
 * later than a plain update method, and the expected lists depend on that. Targets are created
 * with new, so a test unschedules them before it releases its own reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "tests/runtime/engine/core/EngineFixture.h"
#include "tests/runtime/engine/core/RecordingScriptEngine.h"

namespace {

using cocos2d::CCObject;
using cocos2d::CCScheduler;

// A target that writes its name and the time it was called with.
class Recorder : public CCObject {
public:
    Recorder(std::string name, std::vector<std::string>& calls) : m_name(std::move(name)), m_calls(calls) {}
    void tick(float dt) { m_calls.push_back(m_name + ".tick:" + format(dt)); }
    void tock(float dt) { m_calls.push_back(m_name + ".tock:" + format(dt)); }
    void update(float dt) override { m_calls.push_back(m_name + ".update:" + format(dt)); }
    // Unschedules the other target's tick from inside its own call.
    void stopOther(float dt) {
        m_calls.push_back(m_name + ".stopOther");
        CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
        // Both removals happen while the scheduler is going through its targets: first an entry
        // whose turn is still to come, then the one that is running right now.
        scheduler->unscheduleSelector(schedule_selector(Recorder::tick), m_other);
        scheduler->unscheduleSelector(schedule_selector(Recorder::stopOther), this);
    }
    Recorder* m_other = nullptr;

private:
    static std::string format(float dt) {
        char text[32];
        // Writes the shortest form, 0.5 and not 0.500000, which the expected lines rely on.
        std::snprintf(text, sizeof text, "%g", dt);
        return text;
    }
    std::string m_name;
    std::vector<std::string>& m_calls;
};

class SchedulerTest : public EngineFixture {
protected:
    CCScheduler* scheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }
    // Updates with exact binary fractions, so that sums compare exactly.
    void run(int updates, float dt) {
        for (int i = 0; i < updates; ++i) {
            scheduler()->update(dt);
        }
    }
    std::vector<std::string> calls;
};

TEST_F(SchedulerTest, SelectorsFireWhenTheirIntervalHasPassed) {
    struct Case {
        const char* name;
        float interval;
        // Counts the calls after the first: 0 gives one call in all and 1 gives two, however many
        // updates follow.
        unsigned int repeat;
        // Time to wait before the first call. With steps of 0.25, a delay of 0.5 is over on the
        // third update, as the first one only starts the count.
        float delay;
        int updates;
        std::vector<std::string> expected;
    };
    // For "half a second", update 1 starts the count, updates 2 and 3 add up to 0.5 and fire, 4
    // and 5 do so again, and 6 leaves 0.25 waiting: two ticks from six updates.
    const std::vector<Case> cases = {
        // The first update only starts the count.
        {"every frame", 0.0f, cocos2d::kCCRepeatForever, 0.0f, 3, {"a.tick:0.25", "a.tick:0.25"}},
        {"half a second", 0.5f, cocos2d::kCCRepeatForever, 0.0f, 6, {"a.tick:0.5", "a.tick:0.5"}},
        {"once more after the first", 0.25f, 1, 0.0f, 6, {"a.tick:0.25", "a.tick:0.25"}},
        {"after a delay", 0.0f, 0, 0.5f, 6, {"a.tick:0.5"}},
    };
    for (const Case& c : cases) {
        // The cases share one list, so each has to start with it empty.
        calls.clear();
        auto* target = new Recorder("a", calls);
        scheduler()->scheduleSelector(schedule_selector(Recorder::tick), target, c.interval, c.repeat,
                                      c.delay, false);
        run(c.updates, 0.25f);
        EXPECT_EQ(calls, c.expected) << c.name;
        scheduler()->unscheduleAllForTarget(target);
        // The one reference left is the test's own from new; a higher count would mean that the
        // scheduler still holds the target.
        EXPECT_EQ(target->retainCount(), 1u) << c.name << ": the scheduler gives its reference back";
        target->release();
    }
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeSelectorsAndScaledByTheTimeScale) {
    auto* late = new Recorder("late", calls);
    auto* early = new Recorder("early", calls);
    auto* same = new Recorder("same", calls);
    // Scheduled before the update methods on purpose: its line still comes after all of theirs.
    scheduler()->scheduleSelector(schedule_selector(Recorder::tick), late, 0.0f, false);
    scheduler()->scheduleUpdateForTarget(late, 5, false);
    scheduler()->scheduleUpdateForTarget(early, -1, false);
    // The same priority as late and scheduled after it, so it runs after it. The lower number, -1,
    // runs before both.
    scheduler()->scheduleUpdateForTarget(same, 5, false);
    scheduler()->setTimeScale(2.0f);
    // Each step of 0.25 reaches the targets as 0.5 because of the scale. The first update gives
    // only the three update lines while the tick starts its count; the second gives the three
    // again and then the tick.
    run(2, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"early.update:0.5", "late.update:0.5", "same.update:0.5",
                                               "early.update:0.5", "late.update:0.5", "same.update:0.5",
                                               "late.tick:0.5"}));
    scheduler()->unscheduleAll();
    for (Recorder* target : {late, early, same}) {
        target->release();
    }
}

TEST_F(SchedulerTest, AnEntryUnscheduledDuringAnUpdateIsNotCalledAgain) {
    auto* first = new Recorder("first", calls);
    auto* second = new Recorder("second", calls);
    first->m_other = second;
    // first has to be scheduled before second, so that it runs earlier in the same update and can
    // stop the tick before its turn.
    scheduler()->scheduleSelector(schedule_selector(Recorder::stopOther), first, 0.0f, false);
    scheduler()->scheduleSelector(schedule_selector(Recorder::tick), second, 0.0f, false);
    // Update 1 starts both counts, in update 2 first fires and removes both entries, and update 3
    // has nothing left to call.
    run(3, 0.25f);
    EXPECT_EQ(calls, std::vector<std::string>{"first.stopOther"});
    // Entries removed in the middle of an update must give back their references too, so each
    // target is down to the test's own.
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(second->retainCount(), 1u);
    first->release();
    second->release();
}

TEST_F(SchedulerTest, PausedTargetsWaitAndTheirTimeIsNotCounted) {
    auto* target = new Recorder("a", calls);
    scheduler()->scheduleSelector(schedule_selector(Recorder::tick), target, 0.5f, false);
    scheduler()->scheduleUpdateForTarget(target, 0, false);
    scheduler()->pauseTarget(target);
    // A whole second passes, twice the tick's interval. If paused time were counted, the tick
    // would come too early after the resume.
    run(4, 0.25f);
    EXPECT_TRUE(calls.empty());
    scheduler()->resumeTarget(target);
    // The update method is called in all three steps. The tick starts its count in the first and
    // reaches 0.5 in the third, where it runs after the update method.
    run(3, 0.25f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.update:0.25", "a.update:0.25", "a.update:0.25", "a.tick:0.5"}));
    scheduler()->unscheduleAll();
    target->release();
}

TEST_F(SchedulerTest, ScriptFunctionsGoThroughTheScriptEngineAndKeepTheirHandler) {
    RecordingScriptEngine::install(calls);
    const unsigned int everyFrame = scheduler()->scheduleScriptFunc(cocos2d::ScriptHandler(7), 0.0f, false);
    // Scheduled in the paused state and never resumed: handler 8 writes no line, yet its entry
    // stays in the list of ids checked at the end.
    const unsigned int paused = scheduler()->scheduleScriptFunc(cocos2d::ScriptHandler(8), 0.0f, true);
    const unsigned int halfSecond = scheduler()->scheduleScriptFunc(cocos2d::ScriptHandler(9), 0.5f, false);
    EXPECT_NE(everyFrame, 0u);
    EXPECT_NE(everyFrame, halfSecond);
    EXPECT_NE(paused, halfSecond);
    // Handler 7 fires on updates 2 and 3 with 0.25 each, handler 9 on update 3 with 0.5.
    run(3, 0.25f);
    scheduler()->unscheduleScriptEntry(everyFrame);
    // An id that belongs to no entry must be ignored and leave the others running.
    scheduler()->unscheduleScriptEntry(12345);
    // Updates 4 and 5 complete the next half second for handler 9, while handler 7 is already
    // gone.
    run(2, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"schedule:7:0.25", "schedule:7:0.25", "schedule:9:0.5",
                                               "schedule:9:0.5"}))
        << "no removeHandler: the script function's owner releases it";
    // The ids come in the order of scheduling, without the one that was removed.
    EXPECT_EQ(scheduler()->scriptEntryIdsForTesting(), (std::vector<unsigned int>{paused, halfSecond}));
}

}  // namespace
