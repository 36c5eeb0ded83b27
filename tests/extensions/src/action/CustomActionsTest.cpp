/*
 * Drives the label, shake and flip actions by hand and checks what they do to their nodes, then
 * runs one from a Lua script. Most tests start an action on a node and call update with a chosen
 * progress from 0 to 1, so no time has to pass. The script test goes through the shared action
 * manager instead, which needs the label to be entered before its actions advance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "CCActionManager.h"
#include "CCDirector.h"
#include "CCLabelBMFont.h"
#include "CCLabelTTF.h"
#include "CCSprite.h"
#include "extensions/luabinding/Action_luabinding.h"
#include "extensions/luabinding/LuaBindingArguments.h"
#include "extensions/src/LQLabelTTF/CCLabelTTFEx.h"
#include "extensions/src/action/FlipAction.h"
#include "extensions/src/action/LabelAction.h"
#include "extensions/src/action/ShakeAction.h"
#include "tests/extensions/luabinding/ModuleFixture.h"

using cocos2d::CCPoint;

namespace {

class CustomActionsTest : public ModuleFixture {
protected:
    // The manager belongs to the shared director and outlives the test. Actions left behind, for
    // instance after a failed assertion, would otherwise carry on into the next test.
    void TearDown() override {
        actions()->removeAllActions();
        ModuleFixture::TearDown();
    }
    static cocos2d::CCActionManager* actions() {
        return cocos2d::CCDirector::sharedDirector()->getActionManager();
    }
    // Starts the action on the node and shows progress t, as a step of the action manager would.
    static void showAt(cocos2d::CCActionInterval* action, cocos2d::CCNode* node, float t) {
        action->startWithTarget(node);
        action->update(t);
    }
};

TEST_F(CustomActionsTest, LabelActionCountsUpToItsTargetExactly) {
    struct Case {
        const char* name;
        const char* shown;
        int target;
        float t;
        const char* expected;
    };
    // Half-way from 40 to 100 is 40 + 60 * 0.5 = 70, and from -20 to 20 it is 0. A float can't
    // hold 100000001 and rounds it to 100000000, so the end value has to be reached without
    // passing through one.
    const Case cases[] = {
        {"half-way", "40", 100, 0.5f, "70"},
        {"at the end", "40", 100, 1.0f, "100"},
        {"never counts down", "120", 100, 0.5f, "120"},
        {"text starting with a letter counts from 0", "abc", 100, 0.5f, "50"},
        {"blanks and a sign", "  -20 coins", 20, 0.5f, "0"},
        {"a large count ends on its target", "0", 100000001, 1.0f, "100000001"},
        {"a large count half-way", "0", 100000000, 0.5f, "50000000"},
    };
    for (const Case& c : cases) {
        cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create(c.shown, "Arial", 12);
        LabelAction* action = LabelAction::create(1.0f, c.target);
        showAt(action, label, c.t);
        EXPECT_STREQ(label->getString(), c.expected) << c.name;
    }
}

TEST_F(CustomActionsTest, LabelActionDrivesTheStrokedLabelAndIgnoresOtherNodes) {
    CCLabelTTFEx* stroked = CCLabelTTFEx::create("10", "Arial", 12);
    ASSERT_NE(stroked, nullptr);
    showAt(LabelAction::create(1.0f, 20), stroked, 0.5f);
    EXPECT_STREQ(stroked->getString(), "15");

    cocos2d::CCSprite* notALabel = cocos2d::CCSprite::create();
    showAt(LabelAction::create(1.0f, 20), notALabel, 0.5f);  // nothing to count, no crash
    // A plain node can't be flipped; the step passes by not crashing.
    showAt(FlipAction::create(1.0f, true, 1), cocos2d::CCNode::create(), 0.5f);
}

TEST_F(CustomActionsTest, ShakeStaysInItsGrowingRangeAndReturnsToItsStart) {
    cocos2d::CCNode* node = cocos2d::CCNode::create();
    node->setPosition(CCPoint(50, 60));
    // The ranges are 10 for x and 0 for y, so y must not move at all. The x offset is bounded by
    // 10 times the progress, which is 5 half-way.
    ShakeAction* action = ShakeAction::create(1.0f, 10, 0);
    action->startWithTarget(node);
    for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        action->update(t);
        EXPECT_LE(std::fabs(node->getPosition().x - 50), 10 * t + 1e-4f) << t;
        EXPECT_EQ(node->getPosition().y, 60) << t;
    }
    // The offset is the generator's values in order: x from the first, y from the second.
    std::srand(7);
    const float first = static_cast<float>(std::rand()) * 0x1p-31f;
    std::srand(7);
    action->update(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 50 + (2 * 10 * first - 10) * 0.5f);
    // The last progress was 0.5, so it is stop that puts the node back, not the end of the action.
    action->stop();
    EXPECT_EQ(node->getPosition(), CCPoint(50, 60));
}

TEST_F(CustomActionsTest, FlipTogglesEveryIntervalUpdatesAndStaysAfterStop) {
    struct Case {
        const char* name;
        float interval;
        bool horizontal;
        const char* flips;  // after updates 1..9
    };
    // The interval counts calls to update: with 3 the flip changes at calls 3, 6 and 9. An
    // interval below 1 behaves like 1 and changes at each call.
    const Case cases[] = {
        {"interval 3", 3, true, "001110001"},
        {"interval 1", 1, true, "101010101"},
        {"interval below 1", 0.5f, false, "101010101"},
    };
    for (const Case& c : cases) {
        cocos2d::CCSprite* sprite = cocos2d::CCSprite::create();
        FlipAction* action = FlipAction::create(1.0f, c.horizontal, c.interval);
        action->startWithTarget(sprite);
        std::string flips;
        for (int i = 0; i < 9; ++i) {
            // The progress stays the same throughout, so the changes can't come from it.
            action->update(0.5f);
            flips += (c.horizontal ? sprite->isFlipX() : sprite->isFlipY()) ? '1' : '0';
        }
        EXPECT_EQ(flips, c.flips) << c.name;
        EXPECT_FALSE(c.horizontal ? sprite->isFlipY() : sprite->isFlipX()) << c.name;
        action->stop();
        EXPECT_EQ(c.horizontal ? sprite->isFlipX() : sprite->isFlipY(), c.flips[8] == '1') << c.name;
    }
}

TEST_F(CustomActionsTest, ScriptsCreateTheActionsAndRunThem) {
    ASSERT_TRUE(open(luaopen_Action_luabinding));
    // The script retains the label so that it outlives the autorelease pool; the release in the
    // last script balances this.
    ASSERT_TRUE(run(R"(
        label = CCLabelTTF:create("40", "Arial", 12)
        label:retain()
        label:runAction(LabelAction:create(1, 100))
        types = tolua.type(LabelAction:create(1, 1)) .. " " .. tolua.type(ShakeAction:create(1, 2, 3)) .. " " ..
                tolua.type(FlipAction:create(1, true, 2))
    )"));
    EXPECT_EQ(text("types"), "LabelAction ShakeAction FlipAction");
    // The label is in no running scene: its actions wait until it enters one.
    lua_getglobal(L(), "label");
    auto* label = binding::objectAt<cocos2d::CCNode>(L(), -1);
    lua_pop(L(), 1);
    ASSERT_NE(label, nullptr);
    label->onEnter();
    // The action lasts one second. Its first step only starts the clock at zero, so 60 steps would
    // fall short and 70 leave a margin.
    for (int i = 0; i < 70; ++i) {
        actions()->update(1.0f / 60);
    }
    label->onExit();
    ASSERT_TRUE(run("shown = label:getString() label:release()"));
    EXPECT_EQ(text("shown"), "100");
    // A call without the interval must raise an error that names the function.
    EXPECT_NE(errorOf("FlipAction:create(1, true)").find("'create'"), std::string::npos);
}

}  // namespace
