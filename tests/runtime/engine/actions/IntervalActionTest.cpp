/*
 * Steps interval actions through frames of chosen length and checks the node values they drive,
 * along with the node's count of running actions. Each test runs one or more actions on a node,
 * then passes time with frame() or frames(), the latter taking a count and a length. The first
 * frame after runAction starts an action without counting towards its duration, so n steps of
 * progress need n + 1 frames. The expected numbers all rest on that extra frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CCActionInterval.h"
#include "CCEaseIn.h"
#include "CCEaseInOut.h"
#include "CCEaseOut.h"
#include "CCFadeIn.h"
#include "CCFadeOut.h"
#include "CCFadeTo.h"
#include "CCMoveBy.h"
#include "CCMoveTo.h"
#include "CCNode.h"
#include "CCRotateBy.h"
#include "CCRotateTo.h"
#include "CCScaleBy.h"
#include "CCScaleTo.h"
#include "CCTintTo.h"
#include "tests/runtime/engine/actions/ActionFixture.h"

namespace {

using namespace cocos2d;

using IntervalActionTest = ActionFixture;

// One second actions stepped in quarters: the first frame shows the start, the third the middle,
// the fifth the end.
TEST_F(IntervalActionTest, ActionsShowTheirStartMiddleAndEndOnTheFramesThatReachThem) {
    // One row of the table. prepare sets the node before the action exists, make builds the action
    // only when its row runs, and read picks the single value compared, so an action that drives
    // two axes needs two rows.
    struct Case {
        const char* name;
        std::function<void(ColouredNode*)> prepare;
        std::function<CCAction*()> make;
        std::function<float(ColouredNode*)> read;
        float start;
        float middle;
        float end;
    };
    const auto x = [](ColouredNode* node) { return node->getPositionX(); };
    const auto y = [](ColouredNode* node) { return node->getPositionY(); };
    // Rows with none rely on the state runningNode() hands out: x at 0, scale 1 and opacity 255.
    const auto none = [](ColouredNode*) {};
    // The middles show how progress 0.5 is shaped. Rate 2 eases in as 0.5 squared, giving 25 of
    // 100, and eases out as the square root of 0.5, giving 70.7107. Rotating from 350 to 10 adds
    // 20 rather than taking away 340, so it ends at 370, not 10. A start of -810 is first cut to
    // -90. Half of 255 is 127.5, which the opacity drops to 127.
    const Case cases[] = {
        {"move to", [](ColouredNode* n) { n->setPosition(20, 40); },
         [] { return CCMoveTo::create(1, ccp(100, 0)); }, y, 40, 20, 0},
        {"move by", [](ColouredNode* n) { n->setPosition(10, 10); },
         [] { return CCMoveBy::create(1, ccp(20, -20)); }, x, 10, 20, 30},
        {"scale to, x", none, [] { return CCScaleTo::create(1, 3, 2); },
         [](ColouredNode* n) { return n->getScaleX(); }, 1, 2, 3},
        {"scale to, y", none, [] { return CCScaleTo::create(1, 3, 2); },
         [](ColouredNode* n) { return n->getScaleY(); }, 1, 1.5f, 2},
        {"scale by multiplies", [](ColouredNode* n) { n->setScale(2); },
         [] { return CCScaleBy::create(1, 3); }, [](ColouredNode* n) { return n->getScaleY(); }, 2, 4, 6},
        {"rotate to takes the short way", [](ColouredNode* n) { n->setRotation(350); },
         [] { return CCRotateTo::create(1, 10); }, [](ColouredNode* n) { return n->getRotation(); }, 350, 360,
         370},
        {"rotate to from a full turn", [](ColouredNode* n) { n->setRotation(-720 - 90); },
         [] { return CCRotateTo::create(1, 90); }, [](ColouredNode* n) { return n->getRotation(); }, -90, 0,
         90},
        {"rotate by", [](ColouredNode* n) { n->setRotation(30); }, [] { return CCRotateBy::create(1, 90); },
         [](ColouredNode* n) { return n->getRotation(); }, 30, 75, 120},
        {"ease in", none, [] { return CCEaseIn::create(CCMoveBy::create(1, ccp(100, 0)), 2); }, x, 0, 25,
         100},
        {"ease out", none, [] { return CCEaseOut::create(CCMoveBy::create(1, ccp(100, 0)), 2); }, x, 0,
         70.7107f, 100},
        {"ease in and out", none, [] { return CCEaseInOut::create(CCMoveBy::create(1, ccp(100, 0)), 2); }, x,
         0, 50, 100},
        {"fade to", [](ColouredNode* n) { n->setOpacity(100); }, [] { return CCFadeTo::create(1, 200); },
         [](ColouredNode* n) { return float(n->getOpacity()); }, 100, 150, 200},
        {"fade in", none, [] { return CCFadeIn::create(1); },
         [](ColouredNode* n) { return float(n->getOpacity()); }, 0, 127, 255},
        {"fade out", none, [] { return CCFadeOut::create(1); },
         [](ColouredNode* n) { return float(n->getOpacity()); }, 255, 127, 0},
        {"tint to", [](ColouredNode* n) { n->setColor(ccc3(0, 0, 0)); },
         [] { return CCTintTo::create(1, 200, 100, 50); },
         [](ColouredNode* n) { return float(n->getColor().g); }, 0, 50, 100},
    };
    for (const Case& c : cases) {
        ColouredNode* node = runningNode();
        c.prepare(node);
        node->runAction(c.make());
        // This frame's quarter second is not counted; the two pairs of frames below bring the
        // elapsed time to 0.5 and then 1.
        frame(0.25);
        EXPECT_NEAR(c.read(node), c.start, 1e-3) << c.name;
        frames(2, 0.25);
        EXPECT_NEAR(c.read(node), c.middle, 1e-3) << c.name;
        frames(2, 0.25);
        EXPECT_NEAR(c.read(node), c.end, 1e-3) << c.name;
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name << ": a finished action is dropped";
        // One frame past the end: with the action gone, nothing may move the value again.
        frame(0.25);
        EXPECT_NEAR(c.read(node), c.end, 1e-3) << c.name;
    }
}

// Two moves share one position, so each has to add its own change to wherever the node is now. If
// each wrote start plus progress instead, the second would put x back to 0.
TEST_F(IntervalActionTest, MovesOnOneNodeAddUp) {
    ColouredNode* node = runningNode();
    node->runAction(CCMoveBy::create(1, ccp(100, 0)));
    node->runAction(CCMoveBy::create(1, ccp(0, 50)));
    // One starting frame, then two halves of the one second duration.
    frames(3, 0.5);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

TEST_F(IntervalActionTest, AVeryShortFadeSetsItsOpacityOnTheFrameAfterItsStart) {
    // The stroked label hands its opacity to its children this way.
    ColouredNode* node = runningNode();
    // The duration is tiny but not zero, so the starting frame still leaves 255. The next frame is
    // far longer than the whole fade, and progress stops at 1, which lands exactly on 40.
    node->runAction(CCFadeTo::create(0.00001f, 40));
    frame(1.0 / 60);
    EXPECT_EQ(node->getOpacity(), 255);
    frame(1.0 / 60);
    EXPECT_EQ(node->getOpacity(), 40);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// A plain CCNode has no opacity or colour to set. The actions must still run out their half second
// and be dropped, so a sequence holding one would not stall.
TEST_F(IntervalActionTest, ColourActionsPassTheirTimeOnANodeWithoutColour) {
    CCNode* node = CCNode::create();
    scene->addChild(node);
    node->runAction(CCFadeTo::create(0.5f, 10));
    node->runAction(CCTintTo::create(0.5f, 1, 2, 3));
    frames(3, 0.25);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, AZeroDurationTakesTheSmallestTimeInsteadOfDividingByZero) {
    ColouredNode* node = runningNode();
    node->runAction(CCMoveTo::create(0, ccp(7, 8)));
    frame(0.0);
    EXPECT_EQ(node->getPositionX(), 0);
    // A second frame of zero length separates "started" from "time has passed": progress is still
    // 0 over the smallest duration, so x stays 0. The first frame with real length then completes
    // the move at once.
    frame(0.0);
    EXPECT_EQ(node->getPositionX(), 0) << "no time has passed";
    frame(1.0 / 60);
    EXPECT_EQ(node->getPositionX(), 7);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
