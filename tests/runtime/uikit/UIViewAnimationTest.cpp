/*
 * Checks the record that animateWithDuration keeps of what its block changed, from which value to
 * which, and when the animation starts and ends. Time comes from a manual clock, and completions
 * run as the tests advance the main run loop. The record, the run loop and the installed clock are
 * shared by the whole process, so the fixture resets them before and after each test. Nested
 * blocks are tried with room in the record and with the record nearly full.
 */
#include "runtime/uikit/UIViewAnimation.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/foundation/Clock.h"
#include "runtime/foundation/RecentRecord.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/UIView.h"

namespace {

using uikit::UIViewAnimation;
using uikit::UIViewAnimationChange;

class UIViewAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::Clock::install(&clock_);
        foundation::RunLoop::main().resetForTesting();
        UIViewAnimation::resetForTesting();
    }
    void TearDown() override {
        UIViewAnimation::resetForTesting();
        foundation::RunLoop::main().resetForTesting();
        // The clock was installed by pointer and clock_ dies with the fixture, so the pointer has
        // to be withdrawn here.
        foundation::Clock::install(nullptr);
    }

    foundation::ManualClock clock_;
};

TEST_F(UIViewAnimationTest, RecordsWhatItsBlockChangedAndRunsOnTheClock) {
    auto view = std::make_shared<uikit::UIView>(uikit::CGRectMake(0, 0, 40, 40));
    auto other = std::make_shared<uikit::UIView>();
    view->setAlpha(0.5);  // outside any animation: not recorded
    // Moves the start away from zero, so startedAt must come from the clock: 2, and 2 + 1.2 = 3.2
    // for the end.
    foundation::RunLoop::main().advanceBy(2);
    bool finished = false;
    UIViewAnimation::animateWithDuration(
        1.2,
        [&] {
            // A new center is recorded as a frame change: a 40 by 40 view centered on (100, 200)
            // has its origin at (80, 180).
            view->setCenter(uikit::CGPointMake(100, 200));
            view->setAlpha(0.5);  // unchanged
            other->setAlpha(0);
        },
        [&finished](bool done) { finished = done; });

    const auto& animations = UIViewAnimation::recordedAnimations();
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0].startedAt, 2);
    EXPECT_EQ(animations[0].finishesAt(), 3.2);
    ASSERT_EQ(animations[0].changes.size(), 2u);
    const UIViewAnimationChange& move = animations[0].changes[0];
    EXPECT_EQ(move.view, view.get());
    EXPECT_EQ(move.property, UIViewAnimationChange::Property::Frame);
    EXPECT_EQ(move.fromFrame, uikit::CGRectMake(0, 0, 40, 40));
    EXPECT_EQ(move.toFrame, uikit::CGRectMake(80, 180, 40, 40));
    EXPECT_EQ(animations[0].changes[1].property, UIViewAnimationChange::Property::Alpha);
    EXPECT_EQ(animations[0].changes[1].fromAlpha, 1);
    EXPECT_EQ(animations[0].changes[1].toAlpha, 0);
    EXPECT_EQ(view->frame(), uikit::CGRectMake(80, 180, 40, 40)) << "the end state is there at once";

    struct Moment {
        double at;
        bool animating;
        bool finished;
    };
    // The end is inclusive: at 3.1 the view still animates, and at exactly 3.2 it has stopped and
    // the completion has run.
    for (const Moment moment : {Moment{3.1, true, false}, Moment{3.2, false, true}}) {
        foundation::RunLoop::main().advanceBy(moment.at - clock_.steadySeconds());
        EXPECT_EQ(UIViewAnimation::isAnimating(*view), moment.animating) << moment.at;
        EXPECT_EQ(finished, moment.finished) << moment.at;
    }
    EXPECT_EQ(UIViewAnimation::recordedDurations(), std::vector<double>{1.2});
}

TEST_F(UIViewAnimationTest, AnInnerAnimationKeepsItsOwnChanges) {
    auto view = std::make_shared<uikit::UIView>();
    // Records stand in the order the blocks start, so the outer one is at 0. Once the inner block
    // returns, 0.6 must go to the outer record again. The outer keeps 0.2 and 0.6 as two entries,
    // not one merged change.
    UIViewAnimation::animateWithDuration(0.3, [&] {
        view->setAlpha(0.2);
        UIViewAnimation::animateWithDuration(0.2, [&] { view->setAlpha(0.4); });
        view->setAlpha(0.6);
    });
    const auto& animations = UIViewAnimation::recordedAnimations();
    ASSERT_EQ(animations.size(), 2u);
    ASSERT_EQ(animations[0].changes.size(), 2u);
    EXPECT_EQ(animations[0].changes[1].toAlpha, 0.6);
    ASSERT_EQ(animations[1].changes.size(), 1u);
    EXPECT_EQ(animations[1].changes[0].toAlpha, 0.4);
}

TEST_F(UIViewAnimationTest, ABlockOpenWhenTheRecordIsFullKeepsItsChanges) {
    auto view = std::make_shared<uikit::UIView>();
    // Fill the record to one short of its window, so the next record fills it and the inner one
    // would drop the oldest while the outer block still writes to its own record.
    for (std::size_t i = 0; i + 1 < foundation::kRecentRecordLimit; ++i) {
        UIViewAnimation::animateWithDuration(0.1, {});
    }
    UIViewAnimation::animateWithDuration(0.3, [&] {
        UIViewAnimation::animateWithDuration(0.2, [&] { view->setAlpha(0.4); });
        view->setAlpha(0.6);
    });
    const auto& animations = UIViewAnimation::recordedAnimations();
    ASSERT_GE(animations.size(), 2u);
    // Counted from the end, because older records may have been dropped and the total may differ.
    // The outer block started before the inner one, so it is second to last.
    const uikit::UIViewAnimationRecord& outer = animations[animations.size() - 2];
    ASSERT_EQ(outer.changes.size(), 1u);
    EXPECT_EQ(outer.changes[0].toAlpha, 0.6);
    EXPECT_EQ(animations.back().changes.at(0).toAlpha, 0.4);

    // No block is open now, so no record is still being written and old ones can go.
    UIViewAnimation::animateWithDuration(0.1, {});
    EXPECT_LE(UIViewAnimation::recordedAnimations().size(), foundation::kRecentRecordLimit)
        << "the next record outside any block trims the window again";
}

}  // namespace
