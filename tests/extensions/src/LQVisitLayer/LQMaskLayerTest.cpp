/*
 * Checks a mask layer that blocks touches except through a rectangular hole and tells a Lua
 * handler whether a touch ended in the hole. SetUp puts a recording button in the dispatcher below
 * the mask, adds the mask to a running scene and registers a script function that appends true or
 * false to the global reports. The main test pushes touch steps through the dispatcher and
 * compares two records: what the button was sent and what the script heard. The others cover
 * cleanup when the mask leaves the scene, and creation from Lua.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScene.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "extensions/luabinding/LQVisitLayer_luabinding.h"
#include "extensions/src/LQVisitLayer/LQMaskLayer.h"
#include "tests/extensions/luabinding/ModuleFixture.h"
#include "toluafix.h"

using cocos2d::CCDirector;
using cocos2d::CCRect;

namespace {

// A button below the mask, at the priority of menus, that claims every touch it is offered.
class RecordingButton : public cocos2d::CCNode {
public:
    bool ccTouchBegan(cocos2d::CCTouch*, cocos2d::CCEvent*) override {
        log += "began ";
        return true;
    }
    void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) override { log += "moved "; }
    void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) override { log += "ended "; }
    void ccTouchCancelled(cocos2d::CCTouch*, cocos2d::CCEvent*) override { log += "cancelled "; }
    std::string log;
};

// Lies past the touch phases, which run from 0 to 3, so a step list can drop the hole between two
// touches.
constexpr unsigned int kTakeHoleAway = 4;

struct Step {
    unsigned int phase;  // CCTOUCHBEGAN .. CCTOUCHCANCELLED, or kTakeHoleAway
    float x;
    float y;
};

class LQMaskLayerTest : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        ASSERT_TRUE(open(luaopen_LQVisitLayer_luabinding));
        cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(480, 320);
        CCDirector::sharedDirector()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
        scene = cocos2d::CCScene::create();
        CCDirector::sharedDirector()->runWithScene(scene);
        // One frame makes the scene the running one, so the mask enters as soon as it is added and
        // can register for touches.
        CCDirector::sharedDirector()->mainLoop();

        button = new RecordingButton();
        dispatcher()->addTargetedDelegate(button, -128, true);
        mask = LQMaskLayer::create(cocos2d::ccColor4B{0, 0, 0, 128});
        scene->addChild(mask);
        ASSERT_TRUE(
            run("reports = '' function onMaskEnd(inHole) reports = reports .. tostring(inHole) .. ' ' end"));
        lua_getglobal(L(), "onMaskEnd");
        mask->registerScriptEventHandler(cocos2d::ScriptHandler(toluafix_ref_function(L(), -1, 0)));
        lua_pop(L(), 1);
        finger = new cocos2d::CCTouch();
    }
    void TearDown() override {
        // The dispatcher belongs to the shared director and outlives this test, so the button has
        // to leave it before the fixture gives up its reference.
        dispatcher()->removeDelegate(button);
        button->release();
        finger->release();
        ModuleFixture::TearDown();
    }
    static cocos2d::CCTouchDispatcher* dispatcher() {
        return CCDirector::sharedDirector()->getTouchDispatcher();
    }
    void touch(const Step& step) {
        if (step.phase == kTakeHoleAway) {
            mask->setTouchRect(cocos2d::CCRectZero);
            return;
        }
        // Touches come in view space: y from the top.
        finger->setTouchInfo(1, step.x, CCDirector::sharedDirector()->getWinSize().height - step.y);
        cocos2d::CCSet touches;
        touches.addObject(finger);
        dispatcher()->touches(&touches, nullptr, step.phase);
    }

    cocos2d::CCScene* scene = nullptr;
    RecordingButton* button = nullptr;
    LQMaskLayer* mask = nullptr;
    cocos2d::CCTouch* finger = nullptr;
};

TEST_F(LQMaskLayerTest, TouchesPassOnlyThroughTheHole) {
    using cocos2d::CCTOUCHBEGAN;
    using cocos2d::CCTOUCHCANCELLED;
    using cocos2d::CCTOUCHENDED;
    using cocos2d::CCTOUCHMOVED;
    struct Case {
        const char* name;
        CCRect hole;
        std::vector<Step> steps;
        const char* buttonSees;
        // One word for each touch that ends: true if it stayed in the hole, false otherwise. A
        // system cancel adds nothing.
        const char* scriptHears;
    };
    const CCRect hole(100, 100, 50, 50);
    // The hole spans 100 to 150 on both axes, edges included, so (150, 150) still passes. In the
    // dragged case the move to (130, 130) is not handed on, the move to (300, 300) makes the
    // button see a cancel, and the later steps no longer reach it.
    const Case cases[] = {
        {"no hole blocks",
         cocos2d::CCRectZero,
         {{CCTOUCHBEGAN, 120, 120}, {CCTOUCHENDED, 120, 120}},
         "",
         "false "},
        {"a tap in the hole",
         hole,
         {{CCTOUCHBEGAN, 120, 120}, {CCTOUCHENDED, 120, 120}},
         "began ended ",
         "true "},
        {"the hole's edge is inside",
         hole,
         {{CCTOUCHBEGAN, 150, 150}, {CCTOUCHENDED, 150, 150}},
         "began ended ",
         "true "},
        {"dragged out of the hole",
         hole,
         {{CCTOUCHBEGAN, 120, 120},
          {CCTOUCHMOVED, 130, 130},
          {CCTOUCHMOVED, 300, 300},
          {CCTOUCHMOVED, 310, 310},
          {CCTOUCHENDED, 310, 310}},
         "began cancelled ",
         "false "},
        {"begins outside the hole", hole, {{CCTOUCHBEGAN, 10, 10}, {CCTOUCHENDED, 10, 10}}, "", "false "},
        {"the hole taken away blocks again",
         hole,
         {{CCTOUCHBEGAN, 120, 120},
          {CCTOUCHENDED, 120, 120},
          {kTakeHoleAway, 0, 0},
          {CCTOUCHBEGAN, 120, 120},
          {CCTOUCHENDED, 120, 120}},
         "began ended ",
         "true false "},
        {"a touch after a system cancel is still blocked",
         hole,
         {{CCTOUCHBEGAN, 120, 120},
          {CCTOUCHCANCELLED, 120, 120},
          {CCTOUCHBEGAN, 10, 10},
          {CCTOUCHENDED, 10, 10}},
         "began cancelled ",
         "false "},
    };
    for (const Case& c : cases) {
        // Mask, button and finger are shared by the cases, so both records are emptied and the
        // hole is set anew. Anything the mask still remembered from an earlier touch would show up
        // in the next case.
        button->log.clear();
        ASSERT_TRUE(run("reports = ''"));
        mask->setTouchRect(c.hole);
        for (const Step& step : c.steps) {
            touch(step);
        }
        EXPECT_EQ(button->log, c.buttonSees) << c.name;
        EXPECT_EQ(text("reports"), c.scriptHears) << c.name;
    }
}

TEST_F(LQMaskLayerTest, ExitReleasesTheHandlerAndLeavesTheDispatcher) {
    ASSERT_NE(dispatcher()->findHandler(mask), nullptr);
    const int handlersBefore = liveHandlers();
    // The extra reference keeps the pointer valid after the removal, and shows that leaving the
    // scene is enough to let go of the handler and the dispatcher.
    mask->retain();
    mask->removeFromParent();
    EXPECT_EQ(liveHandlers(), handlersBefore - 1);
    EXPECT_EQ(dispatcher()->findHandler(mask), nullptr);
    mask->release();
}

TEST_F(LQMaskLayerTest, ScriptsCreateBothLayers) {
    ASSERT_TRUE(run(R"(
        local visit = LQVisitLayer:create(ccc4(1, 2, 3, 4), 100.9, 20)
        visitWidth = visit:getContentSize().width
        local mask = LQMaskLayer:create(ccc4(0, 0, 0, 128))
        mask:setTouchRect(CCRectMake(1, 2, 3, 4))
        mask:registerScriptEventHandler(function() end)
        mask:unregisterScriptEventHandler()
        maskType = tolua.type(mask)
        maskTouch = mask:isTouchEnabled()
    )"));
    // The fraction of 100.9 is dropped, not rounded, on the way to the content size.
    EXPECT_EQ(number("visitWidth"), 100);
    EXPECT_EQ(text("maskType"), "LQMaskLayer");
    EXPECT_TRUE(boolean("maskTouch"));
    // A nil colour must raise a Lua error that names the function.
    EXPECT_NE(errorOf("LQMaskLayer:create(nil)").find("'create'"), std::string::npos);
}

}  // namespace
