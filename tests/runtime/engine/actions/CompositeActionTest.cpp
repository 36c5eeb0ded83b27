/*
 * Checks actions made of other actions: sequences, spawns, repeats, speeds, blinks, easings, and
 * their copies and reverses. Tests put a node under a composed action, advance the director in
 * fixed steps, and compare the node's state with marks that calls inside the action write with
 * their time. The timer counts a frame's dt before running it, while an action spends its first
 * frame at time zero. With steps of 0.25 s a mark due at action time t is therefore stamped t +
 * 0.25.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CCArray.h"
#include "CCBlink.h"
#include "CCCallFunc.h"
#include "CCCallFuncN.h"
#include "CCDelayTime.h"
#include "CCEaseIn.h"
#include "CCEaseInOut.h"
#include "CCHide.h"
#include "CCMoveBy.h"
#include "CCMoveTo.h"
#include "CCPlace.h"
#include "CCRepeat.h"
#include "CCRepeatForever.h"
#include "CCRotateBy.h"
#include "CCScaleBy.h"
#include "CCScaleTo.h"
#include "CCSequence.h"
#include "CCShow.h"
#include "CCSpawn.h"
#include "CCSpeed.h"
#include "tests/runtime/engine/actions/ActionFixture.h"

namespace {

using namespace cocos2d;

class CompositeActionTest : public ActionFixture {
protected:
    // A call that writes what and when: "name@seconds since the action started".
    CCCallFunc* mark(const std::string& name) {
        // The time is read when the call fires, not when the action is made, so one mark inside a
        // repeat writes a new stamp each round.
        return CCCallFunc::create(
            CallTarget::create([this, name](CCNode*) { calls.push_back(name + "@" + now()); }),
            callfunc_selector(CallTarget::call));
    }
    std::string now() const {
        char text[32];
        // %g keeps six significant digits and drops trailing zeros, so the stamps read 0.25 and
        // 5.01667.
        std::snprintf(text, sizeof text, "%g", elapsed);
        return text;
    }
    void advance(int count, double dt) {
        for (int i = 0; i < count; ++i) {
            // Added before the frame runs, so that a call made during the frame sees the time at
            // its end.
            elapsed += dt;
            frame(dt);
        }
    }
    // Runs on through a whole test. An action started later in a test gets stamps that include the
    // time before it.
    double elapsed = 0;
};

TEST_F(CompositeActionTest, ASequenceRunsItsActionsInTurnAndItsCallsWhenTheirTimeComes) {
    ColouredNode* node = runningNode();
    // Steps fall at 0, 0.25, 0.5, 0.75 and 1 s of action time. The move ends at 0.5 s, in the
    // third frame, and the delay at 1 s, in the fifth, where the three instant actions behind it
    // run in the same step.
    node->runAction(CCSequence::create(mark("start"), CCMoveBy::create(0.5f, ccp(10, 0)), mark("moved"),
                                       CCDelayTime::create(0.5f), CCHide::create(), mark("hidden"),
                                       CCPlace::create(ccp(-1, -1)), nullptr));
    advance(1, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"start@0.25"}))
        << "the first frame of an action shows its start";
    advance(2, 0.25);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(calls.back(), "moved@0.75");
    EXPECT_TRUE(node->isVisible());
    advance(2, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"start@0.25", "moved@0.75", "hidden@1.25"}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition().x, -1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, OneLongFrameFinishesEveryPartOfASequenceInOrder) {
    ColouredNode* node = runningNode();
    node->runAction(CCSequence::create(CCMoveBy::create(0.25f, ccp(10, 0)), mark("a"),
                                       CCMoveBy::create(0.25f, ccp(0, 10)), mark("b"), nullptr));
    // A short first frame uses up the step at time zero, so that the next one carries the whole 5
    // s into the sequence.
    advance(1, 1.0 / 60);
    advance(1, 5.0);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getPositionY(), 10);
    // Both stamps are 1/60 + 5 s, as both calls fall into one frame; their order in the list shows
    // that the parts ran in turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"a@5.01667", "b@5.01667"}));
}

TEST_F(CompositeActionTest, SequencesAndSpawnsAreBuiltFromListsAndRefuseMissingActions) {
    CCArray* three = CCArray::create();
    three->addObject(CCDelayTime::create(1));
    three->addObject(CCDelayTime::create(2));
    three->addObject(CCDelayTime::create(0.5f));
    // A sequence adds its durations, 1 + 2 + 0.5, while a spawn takes the longest, 2.
    EXPECT_FLOAT_EQ(CCSequence::create(three)->getDuration(), 3.5f);
    EXPECT_FLOAT_EQ(CCSpawn::create(three)->getDuration(), 2.0f);
    EXPECT_FLOAT_EQ(CCSequence::create(CCArray::createWithObject(CCDelayTime::create(2)))->getDuration(),
                    2.0f);
    // An empty or null list, or a missing inner action, gives null instead of a half-built action,
    // so callers can test the result.
    EXPECT_EQ(CCSequence::create(CCArray::create()), nullptr);
    EXPECT_EQ(CCSequence::create(static_cast<CCArray*>(nullptr)), nullptr);
    EXPECT_EQ(CCSequence::createWithTwoActions(CCDelayTime::create(1), nullptr), nullptr);
    EXPECT_EQ(CCSpawn::createWithTwoActions(nullptr, CCDelayTime::create(1)), nullptr);
    EXPECT_EQ(CCRepeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(CCRepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(CCSpeed::create(nullptr, 2), nullptr);
    EXPECT_EQ(CCEaseIn::create(nullptr, 2), nullptr);

    // A sequence of one action is that action.
    ColouredNode* node = runningNode();
    node->runAction(CCSequence::create(CCArray::createWithObject(mark("only"))));
    advance(1, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"only@0.25"}));
}

TEST_F(CompositeActionTest, CopiesOfSequencesAndSpawnsAreNewActionsThatPlayLikeTheOriginals) {
    struct Case {
        const char* name;
        std::function<CCFiniteTimeAction*()> make;
        float x;
        float rotation;
    };
    // The cases are built to last 1 s each: 0.5 + 0.5, the longer of 1 and 0.5, and a single 1.
    // The duration check and the five frames below rely on it.
    const Case cases[] = {
        {"sequence",
         [] {
             return CCSequence::create(CCMoveBy::create(0.5f, ccp(10, 0)), CCRotateBy::create(0.5f, 30),
                                       nullptr);
         },
         10, 30},
        {"spawn",
         [] {
             return CCSpawn::create(CCMoveBy::create(1, ccp(10, 0)), CCRotateBy::create(0.5f, 30), nullptr);
         },
         10, 30},
        {"spawn of one action",
         [] { return CCSpawn::create(CCArray::createWithObject(CCMoveBy::create(1, ccp(10, 0)))); }, 10, 0},
    };
    for (const Case& c : cases) {
        CCFiniteTimeAction* original = c.make();
        // The copy comes back as a general object with a reference owned by the test, which is
        // given up once the node runs it.
        auto* copied = static_cast<CCFiniteTimeAction*>(original->copy());
        ASSERT_NE(copied, nullptr) << c.name;
        EXPECT_NE(copied, original) << c.name;
        EXPECT_FLOAT_EQ(copied->getDuration(), 1.0f) << c.name;
        ColouredNode* node = runningNode();
        node->runAction(copied);
        copied->release();
        // Five frames end at 4 * 0.25 = 1 s.
        advance(5, 0.25);
        EXPECT_NEAR(node->getPositionX(), c.x, 1e-3) << c.name;
        EXPECT_NEAR(node->getRotation(), c.rotation, 1e-3) << c.name;
    }
}

TEST_F(CompositeActionTest, ASpawnRunsBothActionsForTheLongerDuration) {
    ColouredNode* node = runningNode();
    node->runAction(CCSequence::create(
        CCSpawn::create(CCMoveBy::create(1, ccp(100, 0)), CCRotateBy::create(0.5f, 90), nullptr),
        mark("done"), nullptr));
    // At 0.5 s the rotation is complete and the move is half way.
    advance(3, 0.25);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
    // The spawn ends with its longer part at 1 s, so the mark behind it is stamped 1.25 and not
    // 0.75.
    advance(2, 0.25);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_EQ(calls, (std::vector<std::string>{"done@1.25"}));
}

TEST_F(CompositeActionTest, ARepeatRunsEveryRoundFromItsStart) {
    struct Case {
        const char* name;
        std::function<CCFiniteTimeAction*()> inner;
        unsigned int times;
        double dt;
        int frames;
        float x;
        size_t calls;
    };
    const auto moveAndMark = [this] {
        return CCSequence::create(CCMoveBy::create(0.5f, ccp(10, 0)), mark("round"), nullptr);
    };
    // Three rounds of 0.5 s need 1.5 s, which is 7 frames of 0.25 s with the first at zero. Ten
    // rounds in steps of 0.05 s need 101 frames; 110 leave room for rounding, since ten shares of
    // 0.1 added as floats come out slightly above 1 and must not cost or add a round. An inner
    // action without duration still has to be called once for each round.
    const Case cases[] = {
        {"move and call", moveAndMark, 3, 0.25, 7, 30, 3},
        {"a call alone runs every time", [this] { return mark("round"); }, 3, 0.25, 2, 0, 3},
        {"one long frame", moveAndMark, 4, 10, 2, 40, 4},
        {"rounds whose shares add up above 1", moveAndMark, 10, 0.05, 110, 100, 10},
        {"zero times", [this] { return mark("round"); }, 0, 0.25, 3, 0, 0},
    };
    for (const Case& c : cases) {
        // The list belongs to the fixture, so it is emptied to count the calls of this case alone.
        calls.clear();
        ColouredNode* node = runningNode();
        node->runAction(CCRepeat::create(c.inner(), c.times));
        advance(c.frames, c.dt);
        EXPECT_NEAR(node->getPositionX(), c.x, 1e-3) << c.name;
        EXPECT_EQ(calls.size(), c.calls) << c.name;
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(CompositeActionTest, AFrameAcrossTheEndOfARoundCarriesTheRestIntoTheNextRound) {
    ColouredNode* node = runningNode();
    node->runAction(CCRepeat::create(CCMoveBy::create(1, ccp(100, 0)), 2));
    advance(2, 0.75);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3);
    // The time goes from 0.75 to 1.5 s: the first round is finished at 100 and the remaining 0.5 s
    // adds 50. Dropping the rest would leave the node at 100.
    advance(1, 0.75);
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3) << "half way through the second round";
    // 2.25 s is past the end of both rounds, and the repeat stops at 200.
    advance(1, 0.75);
    EXPECT_NEAR(node->getPositionX(), 200, 1e-3);
}

TEST_F(CompositeActionTest, ARepeatForeverKeepsGoingWithTheTimeLeftOverFromEachRound) {
    ColouredNode* node = runningNode();
    node->runAction(
        CCRepeatForever::create(CCSequence::create(CCDelayTime::create(0.5f), mark("tick"), nullptr)));
    // Nine frames reach 2 s of action time, four rounds of 0.5 s. The even spacing of the stamps
    // shows that no frame is lost between rounds.
    advance(9, 0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"tick@0.75", "tick@1.25", "tick@1.75", "tick@2.25"}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    ColouredNode* mover = runningNode();
    mover->runAction(CCRepeatForever::create(CCMoveBy::create(1, ccp(10, 0))));
    advance(1, 0.25);
    // After the step at zero, 1.5 s finish the first round at 10 and carry 0.5 s into the second,
    // for 5 more.
    advance(1, 1.5);
    EXPECT_NEAR(mover->getPositionX(), 15, 1e-3) << "a round and a half";
}

TEST_F(CompositeActionTest, ASpeedPlaysItsActionFasterOrSlower) {
    ColouredNode* node = runningNode();
    CCSpeed* speed = CCSpeed::create(CCMoveBy::create(1, ccp(100, 0)), 2);
    node->runAction(speed);
    // The second step brings 0.25 s, which count double: 0.5 s of the move.
    advance(2, 0.25);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    // A new speed applies to the time still to come and does not restart the move: 0.5 s at half
    // speed adds 0.25 s, from 50 to 75.
    speed->setSpeed(0.5f);
    advance(1, 0.5);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3);
    advance(1, 0.5);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, ABlinkTogglesVisibilityAndEndsWithTheVisibilityFromBefore) {
    struct Case {
        const char* name;
        bool visibleBefore;
    };
    for (const Case& c : {Case{"visible", true}, Case{"hidden", false}}) {
        calls.clear();
        ColouredNode* node = runningNode();
        node->setVisible(c.visibleBefore);
        // The stroked label's blink: 2 blinks a second here, then the call that shows the new text.
        node->runAction(CCSequence::create(CCBlink::create(1, 2), mark("done"), nullptr));
        // The step at time zero, kept out of the text that is gathered below.
        advance(1, 0.125);
        std::string seen;
        // Seven steps from 0.125 to 0.875 s. A blink takes 0.5 s and shows the node after more
        // than half of it: 0.375 and 0.875 s are visible, while 0.25 s is exactly half and 0.5 s
        // begins the second blink, so both are hidden.
        for (int i = 0; i < 7; ++i) {
            advance(1, 0.125);
            seen += node->isVisible() ? "+" : "-";
        }
        EXPECT_EQ(seen, "--+---+") << c.name << ": visible in the second half of each blink";
        // Reaches 1 s, where the blink gives back the earlier visibility and the call behind it
        // runs.
        advance(1, 0.125);
        EXPECT_EQ(node->isVisible(), c.visibleBefore) << c.name;
        EXPECT_EQ(calls.size(), 1u) << c.name;
    }
}

TEST_F(CompositeActionTest, AnActionThenItsReverseComesBackToTheStart) {
    struct Case {
        const char* name;
        std::function<CCFiniteTimeAction*()> make;
    };
    // Relative actions, whose way back can be worked out from their own values without knowing the
    // node.
    const Case cases[] = {
        {"move by", [] { return CCMoveBy::create(1, ccp(30, -20)); }},
        {"scale by", [] { return CCScaleBy::create(1, 2, 4); }},
        {"rotate by", [] { return CCRotateBy::create(1, 45); }},
        {"sequence",
         [] {
             return CCSequence::create(CCMoveBy::create(0.5f, ccp(5, 5)), CCScaleBy::create(0.5f, 3),
                                       nullptr);
         }},
        {"spawn",
         [] {
             return CCSpawn::create(CCMoveBy::create(0.5f, ccp(5, 5)), CCRotateBy::create(1, 30), nullptr);
         }},
        {"repeat", [] { return CCRepeat::create(CCMoveBy::create(0.25f, ccp(1, 2)), 3); }},
        {"ease in", [] { return CCEaseIn::create(CCMoveBy::create(1, ccp(9, 0)), 3); }},
        {"ease in and out", [] { return CCEaseInOut::create(CCScaleBy::create(1, 0.5f), 2); }},
        {"show", [] { return CCShow::create(); }},
    };
    for (const Case& c : cases) {
        ColouredNode* node = runningNode();
        // Position, scale and rotation start away from their defaults, so an action that came back
        // to 0 or 1 instead of the node's own start would be noticed.
        node->setPosition(3, 4);
        // A scale by multiplies: in the scale case y goes from 1.5 to 1.5 * 4 = 6, and the reverse
        // multiplies by 1/4 to return to 1.5.
        node->setScale(1.5f);
        node->setRotation(10);
        CCFiniteTimeAction* action = c.make();
        CCFiniteTimeAction* back = action->reverse();
        ASSERT_NE(back, nullptr) << c.name;
        node->runAction(CCSequence::create(action, back, nullptr));
        // Twenty frames cover 4.75 s, well over the 2 s that the longest pair takes.
        advance(20, 0.25);
        EXPECT_NEAR(node->getPositionX(), 3, 1e-3) << c.name;
        EXPECT_NEAR(node->getPositionY(), 4, 1e-3) << c.name;
        EXPECT_NEAR(node->getScaleY(), 1.5f, 1e-3) << c.name;
        EXPECT_NEAR(node->getRotation(), 10, 1e-3) << c.name;
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name;
    }
    // A move to knows its goal but not where it came from. The same holds for a scale to, and one
    // such part leaves a whole sequence without a reverse.
    EXPECT_EQ(CCMoveTo::create(1, ccp(1, 1))->reverse(), nullptr) << "a move to has no reverse";
    EXPECT_EQ(CCScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(CCScaleBy::create(1, 0)->reverse(), nullptr) << "a scale to 0 cannot be undone";
    EXPECT_EQ(CCSequence::create(CCMoveTo::create(1, ccp(1, 1)), CCMoveBy::create(1, ccp(1, 1)), nullptr)
                  ->reverse(),
              nullptr);
}

TEST_F(CompositeActionTest, ACopyRunsLikeTheOriginalOnAnotherNode) {
    CCSequence* original = CCSequence::create(CCMoveTo::create(0.5f, ccp(10, 20)), mark("end"),
                                              CCRepeat::create(CCScaleBy::create(0.25f, 2), 2), nullptr);
    ColouredNode* first = runningNode();
    ColouredNode* second = runningNode();
    // A different start shows that the copy works from its own node: a move to ends at the same
    // place from anywhere.
    second->setPosition(-50, 0);
    first->runAction(original);
    // Taken after the original was started, so the copy must not bring along the original's target
    // or progress.
    CCSequence* copied = original->copy();
    second->runAction(copied);
    copied->release();
    EXPECT_FLOAT_EQ(copied->getDuration(), original->getDuration());
    // Both sequences last 0.5 + 2 * 0.25 = 1 s, and six frames reach 1.25 s. The two scale rounds
    // give 2 * 2 = 4.
    advance(6, 0.25);
    for (ColouredNode* node : {first, second}) {
        EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
        EXPECT_NEAR(node->getScaleX(), 4, 1e-3);
    }
    // Each sequence makes its own call at 0.5 s of action time, both in the third frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"end@0.75", "end@0.75"}));
}

}  // namespace
