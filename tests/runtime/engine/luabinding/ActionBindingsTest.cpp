/*
 * Drives cocos2d actions from Lua and reads the results back through Lua globals. The fixture puts
 * a manual clock under the director, so action time moves only when a test asks for frames. Values
 * that C++ or a later chunk needs are left global in the scripts, and the rest are local.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCDirector.h"
#include "LuaHostFixture.h"
#include "runtime/foundation/Clock.h"

namespace {

class ActionBindings : public LuaHostFixture {
protected:
    // The clock goes in before the Lua host is set up and comes out after the host is torn down,
    // so the host does not outlive the time source it may read.
    void SetUp() override {
        foundation::Clock::install(&clock_);
        LuaHostFixture::SetUp();
    }
    void TearDown() override {
        LuaHostFixture::TearDown();
        foundation::Clock::install(nullptr);
    }

    // Time is advanced before each loop turn, so that the turn sees dt seconds gone by. The other
    // order would leave the last step unplayed.
    void frames(int count, double dt) {
        for (int i = 0; i < count; ++i) {
            clock_.advance(dt);
            cocos2d::CCDirector::sharedDirector()->mainLoop();
        }
    }

private:
    foundation::ManualClock clock_;
};

TEST_F(ActionBindings, ASequenceBuiltInLuaRunsOnTheNode) {
    ASSERT_TRUE(run(R"(
        local scene = CCScene:create()
        node = CCNode:create()
        scene:addChild(node)
        CCDirector:sharedDirector():runWithScene(scene)
        local sequence = CCSequence:createWithTwoActions(
            CCMoveBy:create(0.5, ccp(10, 0)),
            CCDelayTime:create(0.2))
        sequence:setTag(3)
        action = node:runAction(sequence)
        kind = tolua.type(action)
        same = rawequal(node:getActionByTag(3), action)
        running = node:numberOfRunningActions()
        duration = action:getDuration()
    )"));
    EXPECT_EQ(globalString("kind"), "CCSequence");
    EXPECT_TRUE(globalBoolean("same"));
    EXPECT_EQ(globalNumber("running"), 1);
    // The sequence lasts as long as its parts together, 0.5 + 0.2 = 0.7, compared in single
    // precision because the sum is not exact in binary.
    EXPECT_FLOAT_EQ(static_cast<float>(globalNumber("duration")), 0.7f);

    // Ten frames of 0.1 make 1.0 second, which covers the 0.7 second sequence with room to spare.
    // The move then rests at exactly its full 10, and the finished action has left the node.
    frames(10, 0.1);
    ASSERT_TRUE(run("x = node:getPositionX() left = node:numberOfRunningActions()"));
    EXPECT_FLOAT_EQ(static_cast<float>(globalNumber("x")), 10);
    EXPECT_EQ(globalNumber("left"), 0);
}

TEST_F(ActionBindings, FactoriesGiveNilForWhatCannotRun) {
    // The array starts with a valid action, so its refusal has to come from looking at the later
    // element. The animation is still usable after two frames that could not be added, and the
    // animate built on it hands back the very same Lua object, as rawequal bypasses any equality
    // metamethod.
    ASSERT_TRUE(run(R"(
        local array = CCArray:create()
        array:addObject(CCDelayTime:create(1))
        array:addObject(CCString:create('not an action'))
        mixed = CCSequence:create(array) == nil
        nothing = CCRepeatForever:create(nil) == nil
        local node = CCNode:create()
        noAction = node:runAction(nil) == nil
        scaled = tolua.type(CCScaleTo:create(1, 2, 3))
        noAnimate = CCAnimate:create(nil) == nil
        local animation = CCAnimation:create()
        animation:addSpriteFrameWithFileName('no such frame.png')
        animation:addSpriteFrameWithFileName(nil)
        animation:setDelayPerUnit(0.25)
        animation:setLoops(-3)
        loops = animation:getLoops()
        animate = CCAnimate:create(animation)
        animateKind = tolua.type(animate)
        sameAnimation = rawequal(animate:getAnimation(), animation)
    )"));
    EXPECT_TRUE(globalBoolean("noAnimate"));
    EXPECT_EQ(globalNumber("loops"), 0) << "a negative count is no count";
    EXPECT_EQ(globalString("animateKind"), "CCAnimate");
    EXPECT_TRUE(globalBoolean("sameAnimation"));
    EXPECT_TRUE(globalBoolean("mixed")) << "an array with a non-action makes no sequence";
    EXPECT_TRUE(globalBoolean("nothing"));
    EXPECT_TRUE(globalBoolean("noAction"));
    EXPECT_EQ(globalString("scaled"), "CCScaleTo");
}

}  // namespace
