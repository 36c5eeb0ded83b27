/*
 * Runs animations that carry a script handler id through director frames and checks which frame
 * indexes the handler gets, in what order, and when the handler is released. A recording script
 * engine turns each call and release into a text line in the fixture's vector, so one list shows
 * the order of both. The engine has to be installed before an action is created, and the scene
 * must be running before the sprite joins it. A second, smaller fixture checks the real Lua
 * engine's side of the same call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CCActionManager.h"
#include "CCAnimate.h"
#include "CCAnimation.h"
#include "CCAnimationFrame.h"
#include "CCArray.h"
#include "CCDirector.h"
#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "CCPoolManager.h"
#include "CCRepeat.h"
#include "CCScene.h"
#include "CCScriptSupport.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "tests/runtime/engine/core/EngineFixture.h"
#include "tests/runtime/engine/lua/LuaHostFixture.h"

extern "C" {
#include "lauxlib.h"
}
#include "toluafix.h"

namespace {

using namespace cocos2d;

// Writes down the frame calls and the released handlers; a frame call can run a test hook, as a
// script would.
class FrameCallRecorder : public CCScriptEngineProtocol {
public:
    // Only a reference is kept, so the vector must outlive the recorder. The fixture owns the
    // vector and takes the engine out in TearDown, before its members die.
    explicit FrameCallRecorder(std::vector<std::string>& lines) : m_lines(lines) {}
    void removeScriptObjectByCCObject(CCObject*) override {}
    void removeScriptHandler(int handler) override {
        m_lines.push_back("release:" + std::to_string(handler));
    }
    int executeString(const char*) override { return 0; }
    int executeScriptFile(const char*) override { return 0; }
    int executeGlobalFunction(const char*) override { return 0; }
    int executeNodeEvent(CCNode*, int) override { return 0; }
    int executeSchedule(int, float, CCNode*) override { return 0; }
    int executeNotificationEvent(CCNotificationCenter*, const char*) override { return 0; }
    int executeLayerTouchEvent(CCNode*, int, CCTouch*) override { return 0; }
    int executeLayerTouchesEvent(CCNode*, int, CCSet*) override { return 0; }
    int executeFunctionWithInt(int handler, int value) override {
        // The line is written before the hook runs, so a call that stops its own action is still
        // on record. Handler 7 at index 2 gives "7:2".
        m_lines.push_back(std::to_string(handler) + ":" + std::to_string(value));
        if (onCall) {
            onCall(value);
        }
        return 0;
    }
    std::function<void(int)> onCall;

private:
    std::vector<std::string>& m_lines;
};

// Four frames of one delay unit each at 0.25 s per unit, so one loop lasts 1 s and a new frame is
// due every quarter second. The frames have no texture and differ only in their rectangles.
CCAnimation* fourFrames(unsigned int loops = 1) {
    CCArray* frames = CCArray::create();
    for (int number = 0; number < 4; ++number) {
        CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(nullptr, CCRect(10.0f * number, 0, 10, 10));
        frames->addObject(CCAnimationFrame::create(frame, 1, nullptr));
    }
    return CCAnimation::create(frames, 0.25f, loops);
}

class AnimateFrameHandlerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        recorder = new FrameCallRecorder(lines);
        CCScriptEngineManager::sharedManager()->setScriptEngine(recorder);
        scene = CCScene::create();
        CCDirector::sharedDirector()->runWithScene(scene);
        // A scene given to runWithScene becomes the running one only with the next frame. Drawing
        // once here means the sprite added below enters at once, and its actions are not held
        // paused.
        CCDirector::sharedDirector()->drawScene();
        sprite = CCSprite::create();
        scene->addChild(sprite);
    }
    void TearDown() override {
        // Unfinished actions go while the recorder is still installed, and the engine itself is
        // removed last, so a handler freed during the base teardown still has an engine to report
        // to.
        CCDirector::sharedDirector()->getActionManager()->removeAllActions();
        EngineFixture::TearDown();
        CCScriptEngineManager::sharedManager()->removeScriptEngine();
    }
    // One director frame of dt seconds, ended as the display link ends it.
    void frame(double dt) {
        // The clock has to move before the main loop runs, so that this frame sees dt as the time
        // passed.
        clock().advance(dt);
        CCDirector::sharedDirector()->mainLoop();
    }
    // Takes a function that makes the action, so that creation happens after the lines are cleared
    // and every release it leads to is counted. The result joins the lines with commas, as in
    // "7:0,7:1", and is empty if nothing was recorded. The count must cover the whole action,
    // since nothing here waits for it to end.
    std::string framesSeen(std::function<CCAction*()> make, double dt, int count) {
        lines.clear();
        sprite->runAction(make());
        for (int i = 0; i < count; ++i) {
            frame(dt);
        }
        std::string seen;
        for (const std::string& line : lines) {
            seen += (seen.empty() ? "" : ",") + line;
        }
        return seen;
    }

    std::vector<std::string> lines;
    FrameCallRecorder* recorder = nullptr;
    CCScene* scene = nullptr;
    CCSprite* sprite = nullptr;
};

TEST_F(AnimateFrameHandlerTest, TheHandlerGetsTheIndexOfEveryFrameShown) {
    struct Case {
        const char* name;
        std::function<CCAction*()> make;
        double dt;
        int frames;
        std::string calls;
    };
    // An interval action spends its first step at time zero, which shows frame 0. One loop at 0.25
    // s therefore needs 1 + 4 = 5 steps, and two loops need 1 + 8 = 9; the counts of 6 and 10
    // leave one to spare. At 0.5 s the second step reaches the middle of the loop, where frames 1
    // and 2 are both due, and the third brings frame 3.
    const Case cases[] = {
        {"four frames once", [] { return CCAnimate::create(fourFrames(), 7); }, 0.25, 6,
         "7:0,7:1,7:2,7:3,release:7"},
        {"two frames due in one step, in order", [] { return CCAnimate::create(fourFrames(), 7); }, 0.5, 4,
         "7:0,7:1,7:2,7:3,release:7"},
        {"a second loop starts again at 0", [] { return CCAnimate::create(fourFrames(2), 8); }, 0.25, 10,
         "8:0,8:1,8:2,8:3,8:0,8:1,8:2,8:3,release:8"},
        {"a repeat starts again at 0", [] { return CCRepeat::create(CCAnimate::create(fourFrames(), 9), 2); },
         0.25, 10, "9:0,9:1,9:2,9:3,9:0,9:1,9:2,9:3,release:9"},
        {"a copy carries no handler",
         [] {
             // Only the copy is run. The original is left to the pool, and its death gives the
             // single release line.
             CCAnimate* original = CCAnimate::create(fourFrames(), 10);
             return static_cast<CCAction*>(original->copy()->autorelease());
         },
         0.25, 6, "release:10"},
        {"a reverse carries no handler", [] { return CCAnimate::create(fourFrames(), 11)->reverse(); }, 0.25,
         6, "release:11"},
        {"no handler, no calls", [] { return CCAnimate::create(fourFrames()); }, 0.25, 6, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framesSeen(c.make, c.dt, c.frames), c.calls) << c.name;
    }
}

TEST_F(AnimateFrameHandlerTest, AHandlerThatStopsItsActionEndsTheFrameLoopSafely) {
    // The hook does what a script might do in the middle of a step: it ends the action that is
    // calling it and takes the sprite out of the scene.
    recorder->onCall = [this](int index) {
        if (index == 1) {
            sprite->stopAllActions();
            sprite->removeFromParent();
        }
    };
    // Without this retain, the removal inside the hook could destroy the sprite while the test
    // still needs it.
    sprite->retain();
    sprite->runAction(CCAnimate::create(fourFrames(), 5));
    // The zero step starts the action and shows frame 0, so the long step after it begins at index
    // 1.
    frame(0.0);
    frame(1.0);  // every frame is due: the handler stops the action at the second
    // One more frame, to show that nothing calls the handler after its release.
    frame(0.25);
    EXPECT_EQ(lines, (std::vector<std::string>{"5:0", "5:1", "release:5"}));
    sprite->release();
    sprite = nullptr;
}

TEST_F(AnimateFrameHandlerTest, WithoutAnAnimationNothingIsMadeAndTheHandlerStaysTheCallers) {
    EXPECT_EQ(CCAnimate::create(nullptr, 4), nullptr);
    // Draining the pool would destroy an action left there by the failed create, and its release
    // line would appear. An empty list means handler 4 was not freed and is still the caller's to
    // free.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_TRUE(lines.empty());
}

// The Lua engine's frame call: the integer goes in, the function's integer comes back, the stack
// is left empty, and a released function is not called.
class LuaFrameCallTest : public LuaHostFixture {};

TEST_F(LuaFrameCallTest, TheFunctionGetsTheIndexAndItsResultComesBack) {
    // The result differs from the argument, so 3 must come back as 31; a plain echo or a default
    // of 0 would fail.
    ASSERT_TRUE(run("seen = {} function onFrame(i) seen[#seen + 1] = i return i * 10 + 1 end"));
    lua_getglobal(L(), "onFrame");
    const int handler = toluafix_ref_function(L(), -1, 0);
    // Taking the reference leaves the function on the stack, so it is popped here; otherwise the
    // checks for an empty stack below would fail.
    lua_pop(L(), 1);
    ASSERT_NE(handler, 0);

    EXPECT_EQ(engine()->executeFunctionWithInt(handler, 3), 31);
    EXPECT_EQ(lua_gettop(L()), 0);
    engine()->removeScriptHandler(handler);
    EXPECT_EQ(engine()->executeFunctionWithInt(handler, 4), 0);
    EXPECT_EQ(lua_gettop(L()), 0);
    // The length goes into a global because globalNumber reads globals. It stays 1, since the call
    // made after the release never reached the function.
    ASSERT_TRUE(run("count = #seen"));
    EXPECT_EQ(globalNumber("count"), 1);
}

}  // namespace
