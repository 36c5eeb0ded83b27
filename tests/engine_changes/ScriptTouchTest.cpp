/*
 * Follows a finger from the device's GL view to a Lua function registered on a layer. SetUp joins
 * the view to the director, the script builds and runs a scene, and the test delivers touches by
 * phase and draws frames by hand. The script collects what it hears in the global "seen", which is
 * read at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScene.h"
#include "EAGLView.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UITouch.h"
#include "tests/runtime/engine/lua/LuaHostFixture.h"

namespace {

using uikit::UITouch;
using uikit::UITouchPhase;

// Fingers on the device's GL view, as the control commands put them there, reach a layer's script
// touch handler through the engine's GL view and the touch-began debounce.
class ScriptTouchTest : public LuaHostFixture {
protected:
    void SetUp() override {
        LuaHostFixture::SetUp();
        // At scale 1 points and pixels are the same, so the coordinates below need no conversion.
        uikit::UIScreen::mainScreen().setScale(1);
        m_view = cocos2d::EAGLView::viewWithFrame(
            uikit::CGRectMake(0, 0, 480, 320), cocos2d::kEAGLColorFormatRGBA8, 0, false, nullptr, false, 0);
        // Follows the creation of the view above, which the director's touches have to come from.
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    }
    void touch(UITouchPhase phase, long id, double x, double y) {
        m_view->deliverTouches(phase, {UITouch{id, uikit::CGPoint{x, y}}});
    }
    static void drawFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            cocos2d::CCDirector::sharedDirector()->drawScene();
        }
    }

private:
    std::shared_ptr<cocos2d::EAGLView> m_view;
};

TEST_F(ScriptTouchTest, DeviceTouchesReachALayersScriptHandlerOnceTheSceneIsReady) {
    ASSERT_TRUE(run(R"(
        seen = ""
        local scene = CCScene:create()
        local layer = CCLayer:create()
        layer:registerScriptTouchHandler(function(event, x, y)
            seen = seen .. string.format("%s %d %d;", event, x, y)
            return true
        end)
        layer:setTouchEnabled(true)
        scene:addChild(layer)
        CCDirector:sharedDirector():runWithScene(scene)
    )"));
    // One frame short of the threshold, so the next began comes just too early.
    drawFrames(cocos2d::kCCTouchBeganFrameThreshold - 1);
    touch(UITouchPhase::Began, 1, 10, 20);  // the scene's tenth frame: dropped
    touch(UITouchPhase::Ended, 1, 10, 20);
    drawFrames(1);
    touch(UITouchPhase::Began, 2, 100, 50);
    touch(UITouchPhase::Moved, 2, 110, 60);
    touch(UITouchPhase::Ended, 2, 110, 60);
    // UIKit counts y from the top and the engine from the bottom of the 320 high view: 320 - 50 =
    // 270 and 320 - 60 = 260. The first finger leaves no line, not even for its ended.
    EXPECT_EQ(globalString("seen"), "began 100 270;moved 110 260;ended 110 260;");
}

}  // namespace
