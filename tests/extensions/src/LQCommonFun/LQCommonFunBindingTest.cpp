/*
 * Calls the LQCommonFun functions from Lua and checks their effect on engine objects from C++. The
 * fixture creates four objects, publishes them as Lua globals and keeps them alive for the whole
 * test, so one object can be changed by a script and then inspected directly. Besides the plain
 * calls, the tests cover how script functions are held and let go, what nil objects do, and which
 * error a wrong argument raises.
 */
#include <gtest/gtest.h>

#include <string>

#include "AssetsManager.h"
#include "CCAnimate.h"
#include "CCBAnimationManager.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCEditBox.h"
#include "CCNode.h"
#include "CCParticleSystem.h"
#include "CCScrollView.h"
#include "LuaBindingSupport.h"
#include "extensions/luabinding/LQCommonFun_luabinding.h"
#include "runtime/uikit/UIApplication.h"
#include "tests/extensions/luabinding/ModuleFixture.h"

namespace {

using namespace cocos2d;

// The module from Lua, with engine objects the engine's bindings do not create handed in as
// globals.
class LQCommonFunBindingTest : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        ASSERT_TRUE(open(luaopen_LQCommonFun_luabinding));
        // The director gets its view, with a fixed size of 750 by 1334, before engine objects are
        // created, so they do not depend on the machine's display.
        CCDirector::sharedDirector()->setOpenGLView(CCEGLView::sharedOpenGLView());
        CCEGLView::sharedOpenGLView()->setFrameSize(750, 1334);
        particles = CCParticleSystem::createWithTotalParticles(4);
        timeline = extension::CCBAnimationManager::create();
        scrollView = extension::CCScrollView::create(CCSize(100, 100));
        editBox = extension::CCEditBox::create(CCSize(100, 30));
        setGlobal("particles", particles, "CCParticleSystem");
        setGlobal("timeline", timeline, "CCBAnimationManager");
        setGlobal("scrollView", scrollView, "CCScrollView");
        setGlobal("editBox", editBox, "CCEditBox");
        // The casts give the four pointers one common type, which the braced list needs for its
        // element type to be deduced.
        for (CCObject* object : {static_cast<CCObject*>(particles), static_cast<CCObject*>(timeline),
                                 static_cast<CCObject*>(scrollView), static_cast<CCObject*>(editBox)}) {
            // create() returns objects that belong to the autorelease pool. Without this reference
            // a test that drains the pool would be left with dangling members.
            object->retain();
        }
    }
    void TearDown() override {
        // Balances the references taken in SetUp(), while the base fixture is still up.
        for (CCObject* object : {static_cast<CCObject*>(particles), static_cast<CCObject*>(timeline),
                                 static_cast<CCObject*>(scrollView), static_cast<CCObject*>(editBox)}) {
            object->release();
        }
        ModuleFixture::TearDown();
    }
    // The type name decides which methods Lua finds on the object, so it has to match the object's
    // real class. lua_setglobal removes the pushed value, which leaves the stack as it was.
    void setGlobal(const char* name, CCObject* object, const char* type) {
        luabinding::pushObject(L(), object, type);
        lua_setglobal(L(), name);
    }
    CCParticleSystem* particles = nullptr;
    extension::CCBAnimationManager* timeline = nullptr;
    extension::CCScrollView* scrollView = nullptr;
    extension::CCEditBox* editBox = nullptr;
};

TEST_F(LQCommonFunBindingTest, EveryCallAnswersToItsScriptName) {
    // All calls share one script, so an error raised by any of them fails the assertion. That is
    // the whole check for calls such as uploadLogFile() and for the texture units 16 and -1, which
    // must be accepted quietly. The notification node is set back to nil so that the director does
    // not keep it.
    ASSERT_TRUE(run(R"(
        hex = LQCommonFun:ccColorToHex(ccc3(255, 128, 0))
        local colour = LQCommonFun:hexToccColor("ABCDEF")
        red, green, blue = colour.r, colour.g, colour.b
        local node = CCNode:create()
        LQCommonFun:onEnter(node)
        entered = node:isRunning()
        LQCommonFun:onExit(node)
        exited = not node:isRunning()
        LQCommonFun:setNotificationNode(node)
        sameNotificationNode = LQCommonFun:getNotificationNode() == node
        LQCommonFun:setNotificationNode(nil)
        local layer = CCLayer:create()
        LQCommonFun:setEdgeLayer(layer)
        LQCommonFun:setEditBoxLabelVisibel(editBox, false)
        LQCommonFun:uploadLogFile()
        LQCommonFun:openUrl("https://example.com/help")
        frames = {}
        local animation = CCAnimation:create()
        animate = LQCommonFun:createAnimate(animation, function(i) frames[#frames + 1] = i end)
        LQCommonFun:setParticleTimeScale(particles, 2)
        LQCommonFun:setCCBAnimationTimeScale(timeline, 0.5)
        LQCommonFun:setCCBAnimationCompleteCallbackFunc(timeline, function() completed = true end)
        LQCommonFun:setScorllViewMinScale(scrollView, 0.5)
        LQCommonFun:setScorllViewMaxScale(scrollView, 3)
        LQCommonFun:resetRegisterWithTouchDispatcher(node, -130.9, true)
        local updater = AssetsManager:new()
        LQCommonFun:updateForSmallPackage(updater)
        updater:delete()
        LQCommonFun:ccGLBindTexture2DN(1, 7)
        LQCommonFun:ccGLDeleteTextureN(1, 7)
        LQCommonFun:ccGLBindTexture2DN(16, 7)
        LQCommonFun:ccGLBindTexture2DN(-1, 7)
        LQCommonFun:setIsCancellTouch(node, true)
        LQCommonFun:setLoadingTime(CCScene:create(), false)
        edgeLayerSet = true
    )"));
    // 255, 128 and 0 become ff, 80 and 00, in lower case. The other direction takes capitals: AB
    // is 171, CD is 205 and EF is 239.
    EXPECT_EQ(text("hex"), "ff8000");
    EXPECT_EQ(number("red"), 171);
    EXPECT_EQ(number("green"), 205);
    EXPECT_EQ(number("blue"), 239);
    EXPECT_TRUE(boolean("entered"));
    EXPECT_TRUE(boolean("exited"));
    EXPECT_TRUE(boolean("sameNotificationNode"));
    // The layer was a local variable of the script, so the director is asked for it here.
    EXPECT_NE(CCDirector::sharedDirector()->getEdgeLayer(), nullptr);
    EXPECT_EQ(uikit::UIApplication::sharedApplication().openedURLs().back(), "https://example.com/help");
    EXPECT_FLOAT_EQ(particles->getTimeScale(), 2.0f);
    EXPECT_FLOAT_EQ(timeline->getTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(scrollView->getMinScale(), 0.5f);
    EXPECT_FLOAT_EQ(scrollView->getMaxScale(), 3.0f);
    ASSERT_TRUE(run("isAnimate = tolua.type(animate) == 'CCAnimate'"));
    EXPECT_TRUE(boolean("isAnimate"));

    // Ends the timeline's sequence directly instead of letting time pass, and the script's
    // completion function runs within the call.
    timeline->sequenceCompleted();
    EXPECT_TRUE(boolean("completed"));
}

TEST_F(LQCommonFunBindingTest, AReplacedCompletionCallbackReleasesItsFunction) {
    // The count is compared with its value at the start, because other script functions may
    // already be registered.
    const int before = liveHandlers();
    ASSERT_TRUE(run(R"(
        LQCommonFun:setCCBAnimationCompleteCallbackFunc(timeline, function() first = true end)
        LQCommonFun:setCCBAnimationCompleteCallbackFunc(timeline, function() second = true end)
    )"));
    // Objects held by the pool alone have to go before the count means anything. The timeline
    // survives this through the reference taken in SetUp().
    drainPool();
    EXPECT_EQ(liveHandlers(), before + 1) << "the first function is gone with its action";
    // Completing the sequence shows that the remaining function is the newer one.
    timeline->sequenceCompleted();
    EXPECT_FALSE(boolean("first"));
    EXPECT_TRUE(boolean("second"));
}

TEST_F(LQCommonFunBindingTest, NilObjectsDoNothingAndTakeNoFunction) {
    // The functions passed along with a nil object must not stay registered, as nothing would ever
    // release them. The count therefore has to end where it began.
    const int before = liveHandlers();
    // A nil colour string gives black, and createAnimate() without an animation gives nil.
    ASSERT_TRUE(run(R"(
        LQCommonFun:onEnter(nil)
        LQCommonFun:setEdgeLayer(nil)
        noAnimate = LQCommonFun:createAnimate(nil, function() end) == nil
        LQCommonFun:setCCBAnimationCompleteCallbackFunc(nil, function() end)
        LQCommonFun:setParticleTimeScale(nil, 2)
        LQCommonFun:updateForSmallPackage(nil)
        LQCommonFun:openUrl(nil)
        local black = LQCommonFun:hexToccColor(nil)
        isBlack = black.r == 0 and black.g == 0 and black.b == 0
    )"));
    EXPECT_TRUE(boolean("noAnimate"));
    EXPECT_TRUE(boolean("isBlack"));
    EXPECT_EQ(liveHandlers(), before);
}

TEST_F(LQCommonFunBindingTest, ArgumentsOfTheWrongTypeRaiseTheCallsError) {
    struct Case {
        const char* statement;
        const char* call;
    };
    // nil is refused where a colour is required, although nil objects are accepted elsewhere. A
    // missing argument is an error like a wrong one, and with the dot call the node lands in the
    // place of the class.
    const Case cases[] = {
        {"LQCommonFun:ccColorToHex(nil)", "ccColorToHex"},
        {"LQCommonFun:setParticleTimeScale(particles, 'fast')", "setParticleTimeScale"},
        {"LQCommonFun:ccGLBindTexture2DN(1)", "ccGLBindTexture2DN"},
        {"LQCommonFun.onEnter(CCNode:create())", "onEnter"},
    };
    for (const Case& c : cases) {
        // Comparing the start is enough to tell which call raised the error; the details after the
        // function name differ from case to case.
        EXPECT_TRUE(errorOf(c.statement).starts_with(std::string("error in function '") + c.call + "'."))
            << c.statement << ": " << errorOf(c.statement);
    }
}

}  // namespace
