/*
 * Checks the debounce of new touches: a began goes out only once the running scene has drawn at
 * least eleven frames since it came in or since the last accepted began. The tests draw frames to
 * raise the scene's count, send fingers through the fixture and compare the records in calls.
 * Setup has already drawn one frame, so a test that needs an exact count sets it itself. Moves and
 * ends are not held back, and those of an unclaimed touch reach the standard delegate.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCScene.h"
#include "CCTouchDispatcher.h"
#include "runtime/foundation/RunLoop.h"
#include "tests/engine_changes/RecordingTouchNode.h"
#include "tests/engine_changes/TouchFixture.h"

namespace {

using cocos2d::CCDirector;
using cocos2d::CCScene;

class TouchDebounceTest : public TouchFixture {
protected:
    // A node of the scene that claims touches, and a standard delegate that sees every set.
    void SetUp() override {
        TouchFixture::SetUp();
        scene()->addChild(RecordingTouchNode::create("node", calls, true));
        RecordingTouchNode* watcher = RecordingTouchNode::create("all", calls, false);
        // The watcher's own registration stays off, so the standard one added next is its only
        // one.
        watcher->setTouchEnabled(false);
        dispatcher()->addStandardDelegate(watcher, 0);
    }
};

TEST_F(TouchDebounceTest, ANewTouchNeedsElevenDrawnFramesOfTheRunningScene) {
    struct Case {
        const char* name;
        int framesDrawn;
        bool delivered;
    };
    const std::vector<Case> cases = {
        {"first frame", 1, false},
        {"tenth frame", 10, false},
        {"eleventh frame", 11, true},
        {"twelfth frame", 12, true},
    };
    for (const Case& c : cases) {
        // Removes what the fixture's first frame or the previous case left in the count.
        scene()->setTouchBeganTime(0);
        drawFrames(c.framesDrawn);
        calls.clear();
        began({0});
        ended({0});
        // The number after the colon is the finger's id, for the standard delegate too.
        const std::vector<std::string> expected =
            c.delivered ? std::vector<std::string>{"node.began:0", "node.ended:0"}
                        // The end of a dropped touch still goes out: only the standard delegate
                        // sees it, since nobody claimed the touch.
                        : std::vector<std::string>{"all.endeds:0"};
        EXPECT_EQ(calls, expected) << c.name;
        EXPECT_EQ(scene()->getTouchBeganTime(), c.delivered ? 0 : c.framesDrawn)
            << c.name << ": an accepted began restarts the count, a dropped one leaves it";
    }
}

TEST_F(TouchDebounceTest, ASecondFingerTooSoonIsDroppedWhileTheFirstFingerCarriesOn) {
    drawFramesForTheNextTouch();
    began({0});
    // The accepted began set the count to 0, so these ten frames are one short.
    drawFrames(cocos2d::kCCTouchBeganFrameThreshold - 1);
    began({1});
    // The set is split by claim: the node gets finger 0, which it claimed, and the watcher gets
    // finger 1, whose began was dropped.
    moved({0, 1});
    ended({0});
    ended({1});
    EXPECT_EQ(calls, (std::vector<std::string>{"node.began:0", "node.moved:0", "all.moveds:1", "node.ended:0",
                                               "all.endeds:1"}));
}

TEST_F(TouchDebounceTest, TheWholeSetOfNewTouchesIsDroppedOrDelivered) {
    // Only the fixture's one frame has been drawn so far.
    began({0, 1});
    EXPECT_TRUE(calls.empty());
    drawFramesForTheNextTouch();
    began({0, 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"node.began:0", "node.began:1"}));
}

TEST_F(TouchDebounceTest, AnAcceptedBeganRestartsTheCountEvenWithDispatchingOff) {
    drawFramesForTheNextTouch();
    dispatcher()->setDispatchEvents(false);
    began({0});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(scene()->getTouchBeganTime(), 0);

    dispatcher()->setDispatchEvents(true);
    drawFrames(cocos2d::kCCTouchBeganFrameThreshold - 1);
    began({1});
    EXPECT_TRUE(calls.empty()) << "the count ran from the undelivered began";
}

TEST_F(TouchDebounceTest, EachSceneCountsItsOwnFramesFromZero) {
    drawFramesForTheNextTouch();
    CCScene* next = CCScene::create();
    next->addChild(RecordingTouchNode::create("next", calls, true));
    CCDirector::sharedDirector()->replaceScene(next);
    // The frame that brings the new scene in already counts for it: these ten and the one below
    // make eleven.
    drawFrames(cocos2d::kCCTouchBeganFrameThreshold - 1);
    began({0});
    EXPECT_TRUE(calls.empty());
    drawFrames(1);
    began({1});
    EXPECT_EQ(calls, (std::vector<std::string>{"next.began:1"}));
}

TEST_F(TouchDebounceTest, WithoutARunningSceneNewTouchesAreDroppedAndNothingFails) {
    // The reset also takes away the delegates of SetUp, so a new one is registered to see what
    // still goes out.
    CCDirector::sharedDirector()->resetForTesting();
    dispatcher()->addStandardDelegate(RecordingTouchNode::create("late", calls, false), 0);
    began({0});
    ended({0});
    EXPECT_EQ(calls, (std::vector<std::string>{"late.endeds:0"}));
}

TEST_F(TouchDebounceTest, TheCountStopsAtItsLimitInsteadOfOverflowing) {
    // The first of the three frames reaches INT_MAX and the other two leave it there. Counting on
    // would be signed overflow, and a negative count would hold back every new touch.
    scene()->setTouchBeganTime(INT_MAX - 1);
    drawFrames(3);
    EXPECT_EQ(scene()->getTouchBeganTime(), INT_MAX);
    began({0});
    EXPECT_EQ(calls, std::vector<std::string>{"node.began:0"});
}

// A paused director still draws, four frames a second, and every drawn frame counts: a screen
// shown while paused (a pause menu) takes touches after 2.75 s instead of never.
TEST_F(TouchDebounceTest, APausedDirectorStillCountsItsSlowFrames) {
    CCDirector* director = CCDirector::sharedDirector();
    // From here the run loop draws the frames as its time is advanced, not the fixture.
    director->startAnimation();
    director->pause();
    scene()->setTouchBeganTime(0);
    // 2.5 s at four frames a second are 10 frames, one short. The 0.3 s added below pass the
    // eleventh frame at 2.75 s.
    foundation::RunLoop::main().advanceBy(2.5);
    began({0});
    EXPECT_TRUE(calls.empty());
    foundation::RunLoop::main().advanceBy(0.3);
    began({1});
    EXPECT_EQ(calls, std::vector<std::string>{"node.began:1"});
    director->stopAnimation();
}

}  // namespace
