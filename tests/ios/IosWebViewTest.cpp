/*
 * Checks the life of the web page view that Lua scripts open through the bridge: where it is
 * placed, when it is shown, which script function is called and when it is released. The tests
 * call openPage in Lua, take the resulting page from the shared IosWebView instance, and play the
 * device by calling finishLoad or failLoad on it. Results are read from Lua counters, from the
 * bridge's retain counts and from the subviews of the GL view. The instance is shared, so it has
 * to be removed before the next page can open.
 */
#include "ios/IosWebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCLuaBridge.h"
#include "EAGLView.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Trace.h"
#include "runtime/uikit/UIWebView.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/ScriptGlobals.h"

extern "C" {
#include "lua.h"
}

namespace {

using cocos2d::CCLuaBridge;
using cocos2d::LuaBridgeFunctionId;
using foundation::Value;

// Gives each test a GL view, a known screen and a script engine with counting callbacks. The
// bridge methods are registered and the screen is set up before a script opens a page, since the
// page is laid out from that screen.
class IosWebViewTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        IosWebView::registerBridgeMethods();
        glView = cocos2d::EAGLView::viewWithFrame(
            uikit::CGRectMake(0, 0, 480, 320), cocos2d::kEAGLColorFormatRGBA8, 0, false, nullptr, false, 0);
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
        // With 960 by 640 pixels for a design of the same size at content scale 1, a design unit
        // equals a point and there are no bars. Tests that don't care about layout keep this
        // screen.
        showDesign(960, 640, 960, 640, 1);
        // The callbacks only count, so a test can tell one call from two. In openPage a missing or
        // nil finish or fail argument falls back to the counting function, which lets a test
        // replace just one of them.
        ASSERT_TRUE(script_globals::run(R"(
            finished, failed = 0, 0
            function onFinish() finished = finished + 1 end
            function onFail() failed = failed + 1 end
            function openPage(url, finish, fail)
                return CCLuaObjcBridge.callStaticMethod("IosWebView", "getInstanceModule",
                    {url = url, width = 600, height = 400, finish = finish or onFinish, fail = fail or onFail})
            end
        )"));
    }
    void TearDown() override {
        // The view holds script functions of the engine that is about to be reset.
        IosWebView::removeWebView();
        glView.reset();
        DeviceFixture::TearDown();
    }

    // A screen of the given pixels and content scale showing the design size with letter-box bars.
    void showDesign(float framePixelsWide, float framePixelsHigh, float designWide, float designHigh,
                    double contentScale) {
        // The design size is set last because cocos2d-x works out its scale and bars from the
        // frame size in place at that moment. Swapping the two engine calls would lay out against
        // the previous screen.
        glView->setContentScaleFactor(contentScale);
        cocos2d::CCEGLView* engineView = cocos2d::CCEGLView::sharedOpenGLView();
        engineView->setFrameSize(framePixelsWide, framePixelsHigh);
        engineView->setDesignResolutionSize(designWide, designHigh, cocos2d::kResolutionShowAll);
    }

    // A failed ASSERT returns from this helper only, not from the calling test. The URL goes into
    // the Lua source unescaped, so it must hold no quote or backslash.
    static void openPage(const std::string& url = "https://duskmere.example/notice") {
        ASSERT_TRUE(script_globals::run("openPage(\"" + url + "\")"));
    }
    static uikit::UIWebView* webView() {
        return IosWebView::instance() != nullptr ? IosWebView::instance()->webView() : nullptr;
    }
    static int scriptCount(const char* name) { return script_globals::read(name).intValue(); }

    // The bridge id of a script function the bridge holds already, and its retain count.
    static LuaBridgeFunctionId heldId(const char* function) {
        // The bridge gives an id only by retaining, so the count goes up by one and the release
        // takes it back; a count read afterwards is the one from before the call. For a function
        // that is not held, it ends at 0. The pop keeps the Lua stack balanced.
        lua_State* L = CCLuaBridge::getLuaState();
        lua_getglobal(L, function);
        const LuaBridgeFunctionId id(CCLuaBridge::retainLuaFunction(L, -1, nullptr));
        lua_pop(L, 1);
        CCLuaBridge::releaseLuaFunctionById(id);
        return id;
    }

    std::shared_ptr<cocos2d::EAGLView> glView;
};

// The panel is centred in the design and the frame lies inside it. For 600 by 400 in 960 by 640
// the panel starts at (180, 120); the frame starts 17 further right and 80 further down, at (197,
// 200), and is 35 narrower and 190 lower, so 565 by 210.
TEST_F(IosWebViewTest, TheFrameIsThePanelInsideItsMarginsInPointsOfTheGLView) {
    struct Case {
        const char* name;
        float framePixelsWide, framePixelsHigh;
        double contentScale;
        float panelWide, panelHigh;
        uikit::CGRect expected;
    };
    // Bars shift the origin: 1136 pixels for 960 leave 88 on each side, and 720 for 640 leave 40.
    // Content scale 2 without more pixels halves every number. The 20 by 100 panel would give a
    // width of -15 and a height of -90, and both are held at 0.
    const Case cases[] = {
        {"design size at scale 1", 960, 640, 1, 600, 400, uikit::CGRectMake(197, 200, 565, 210)},
        {"retina screen", 1920, 1280, 2, 600, 400, uikit::CGRectMake(197, 200, 565, 210)},
        {"scale 2 showing the design size in as many pixels", 960, 640, 2, 600, 400,
         uikit::CGRectMake(98.5, 100, 282.5, 105)},
        {"scale 3 screen", 2880, 1920, 3, 600, 400, uikit::CGRectMake(197, 200, 565, 210)},
        {"bars left and right", 1136, 640, 1, 600, 400, uikit::CGRectMake(197 + 88, 200, 565, 210)},
        {"bars above and below", 960, 720, 1, 600, 400, uikit::CGRectMake(197, 200 + 40, 565, 210)},
        {"panel smaller than its frame", 960, 640, 1, 20, 100, uikit::CGRectMake(487, 350, 0, 0)},
    };
    for (const Case& c : cases) {
        showDesign(c.framePixelsWide, c.framePixelsHigh, 960, 640, c.contentScale);
        // Made after showDesign and gone before the next row, so every frame is worked out from
        // its own row's screen.
        IosWebView view;
        view.setTargetLayer(cocos2d::CCSize(c.panelWide, c.panelHigh), {}, {});
        ASSERT_NE(view.webView(), nullptr) << c.name;
        const uikit::CGRect frame = view.webView()->frame();
        EXPECT_EQ(frame, c.expected) << c.name << ": (" << frame.origin.x << ", " << frame.origin.y << ", "
                                     << frame.size.width << ", " << frame.size.height << ")";
    }
}

TEST_F(IosWebViewTest, ThePageShowsOnceLoadedAndTheFinishFunctionIsCalledOnce) {
    openPage();
    uikit::UIWebView* page = webView();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->loadedURLs(), (std::vector<std::string>{"https://duskmere.example/notice"}));
    EXPECT_FALSE(page->scrollView().bounces());
    EXPECT_FALSE(page->scrollView().showsHorizontalScrollIndicator());
    EXPECT_EQ(page->delegate(), IosWebView::instance());
    EXPECT_EQ(page->superview(), nullptr) << "not shown before the page has loaded";
    // The ids are fetched while the request still holds both functions. After a release the bridge
    // would hand out an id for a new hold instead, and the counts below would say nothing about
    // the request.
    const LuaBridgeFunctionId finishId = heldId("onFinish");
    const LuaBridgeFunctionId failId = heldId("onFail");
    EXPECT_EQ(CCLuaBridge::retainCount(finishId), 1);

    // The script holds its finish function elsewhere too; the view gives up only its own hold.
    CCLuaBridge::retainLuaFunctionById(finishId);
    // The finish function now has two holds, the request's and the one just taken. Loading must
    // bring the count to 1: 2 would be a leak, and 0 would mean the view gave up a hold that
    // wasn't its own.
    page->finishLoad();
    EXPECT_EQ(page->superview(), glView.get());
    EXPECT_EQ(scriptCount("finished"), 1);
    EXPECT_EQ(CCLuaBridge::retainCount(finishId), 1);
    // The viewport width is the frame width of 565 points, written with six decimals, so the
    // expected text depends on the layout checked in the frame test.
    const std::string viewport =
        "document.getElementsByName(\"viewport\")[0].content = \"width=565.000000, initial-scale=1.0, "
        "minimum-scale=1.0, maximum-scale=1.0, user-scalable=no\"";
    EXPECT_EQ(page->evaluatedScripts(), (std::vector<std::string>{viewport}));

    // A followed link loads again: shown and laid out again, the finish function is not called.
    page->finishLoad();
    EXPECT_EQ(scriptCount("finished"), 1);
    EXPECT_EQ(CCLuaBridge::retainCount(finishId), 1);
    EXPECT_EQ(page->evaluatedScripts().size(), 2u);
    EXPECT_EQ(glView->subviews().size(), 1u);

    // A weak pointer does not keep the page alive, so its expiry proves that the removal let go of
    // the last owner.
    std::weak_ptr<uikit::UIView> weakPage = page->weak_from_this();
    IosWebView::removeWebView();
    EXPECT_EQ(IosWebView::instance(), nullptr);
    EXPECT_TRUE(weakPage.expired());
    EXPECT_TRUE(glView->subviews().empty());
    EXPECT_EQ(CCLuaBridge::retainCount(failId), 0) << "the fail function that never fired is released";
    EXPECT_EQ(scriptCount("failed"), 0);
    // Gives back the hold this test took, since removing the view leaves it in place.
    CCLuaBridge::releaseLuaFunctionById(finishId);
}

// The first failure uses up the fail function and releases it, so the second one finds nothing to
// call and the counter stays at 1.
TEST_F(IosWebViewTest, AFailedLoadCallsTheFailFunctionOnceAndTheViewStaysOff) {
    openPage();
    const LuaBridgeFunctionId failId = heldId("onFail");
    webView()->failLoad("The network connection was lost.");
    webView()->failLoad("The network connection was lost.");
    EXPECT_EQ(scriptCount("failed"), 1);
    EXPECT_EQ(CCLuaBridge::retainCount(failId), 0);
    EXPECT_EQ(webView()->superview(), nullptr);
    EXPECT_EQ(scriptCount("finished"), 0);
}

TEST_F(IosWebViewTest, APageWithoutAUsableURLFails) {
    // The failure arrives through the run loop and not inside openPage, so a script gets control
    // back before its fail function runs. The count is therefore 0 before runDue and 1 after it.
    for (const char* url : {"", "not a url"}) {
        openPage(url);
        EXPECT_EQ(scriptCount("failed"), 0) << "the device reports the failed load later: " << url;
        foundation::RunLoop::main().runDue();
        EXPECT_EQ(scriptCount("failed"), 1) << url;
        IosWebView::removeWebView();
        // Sets the counter back so that the next URL is judged from zero as well.
        ASSERT_TRUE(script_globals::run("failed = 0"));
    }
}

TEST_F(IosWebViewTest, ASecondRequestKeepsTheFirstPageAndReleasesItsOwnFunctions) {
    openPage();
    IosWebView* first = IosWebView::instance();
    ASSERT_TRUE(script_globals::run(R"(
        secondFinished = 0
        function onSecondFinish() secondFinished = secondFinished + 1 end
    )"));
    // The script keeps the second function for itself; the ignored request must not take a hold.
    lua_State* L = CCLuaBridge::getLuaState();
    lua_getglobal(L, "onSecondFinish");
    const LuaBridgeFunctionId secondId(CCLuaBridge::retainLuaFunction(L, -1, nullptr));
    lua_pop(L, 1);

    // The bridge retains the function arguments of this call before the view can ignore it, so the
    // request has to give them back itself.
    ASSERT_TRUE(script_globals::run("openPage(\"https://duskmere.example/other\", onSecondFinish)"));
    EXPECT_EQ(IosWebView::instance(), first);
    EXPECT_EQ(webView()->loadedURLs(), (std::vector<std::string>{"https://duskmere.example/notice"}));
    // The remaining hold is the test's own. A count of 2 would mean the ignored request kept its
    // hold, and 0 that it was released twice.
    EXPECT_EQ(CCLuaBridge::retainCount(secondId), 1);
    EXPECT_EQ(CCLuaBridge::retainCount(heldId("onFinish")), 1) << "the first request's functions stay held";

    webView()->finishLoad();
    EXPECT_EQ(scriptCount("finished"), 1);
    EXPECT_EQ(scriptCount("secondFinished"), 0);
    CCLuaBridge::releaseLuaFunctionById(secondId);
}

// Here the script removes the view while the view is still inside its own load callback. After
// calling the script, the callback must not use the page or the instance again, and the held
// functions must be released just once.
TEST_F(IosWebViewTest, TheScriptMayRemoveTheViewFromItsOwnCallbacks) {
    ASSERT_TRUE(script_globals::run(R"(
        function closeOnFinish() finished = finished + 1; CCLuaObjcBridge.callStaticMethod("IosWebView", "removeWebView", nil) end
        function closeOnFail() failed = failed + 1; CCLuaObjcBridge.callStaticMethod("IosWebView", "removeWebView", nil) end
    )"));
    for (const char* callback : {"finish", "fail"}) {
        const std::string opening = std::string(callback) == "finish"
                                        ? "openPage(\"https://duskmere.example/a\", closeOnFinish)"
                                        : "openPage(\"https://duskmere.example/a\", nil, closeOnFail)";
        ASSERT_TRUE(script_globals::run(opening));
        std::weak_ptr<uikit::UIView> weakPage = webView()->weak_from_this();
        // Cleared after opening, so a script evaluation found below can only come from the load or
        // from what the callback did.
        foundation::Trace::clear();
        if (std::string(callback) == "finish") {
            webView()->finishLoad();
        } else {
            webView()->failLoad("refused");
        }
        EXPECT_EQ(IosWebView::instance(), nullptr) << callback;
        EXPECT_TRUE(weakPage.expired()) << callback;
        EXPECT_TRUE(glView->subviews().empty()) << callback;
        EXPECT_TRUE(foundation::Trace::entriesWithPrefix("WebView.evaluateJavaScript").empty())
            << callback << ": no script runs in a page already gone";
        // Covers the function that was called as well as the default that was not, because
        // removing the view has to release both.
        for (const char* function : {"onFinish", "onFail", "closeOnFinish", "closeOnFail"}) {
            EXPECT_EQ(CCLuaBridge::retainCount(heldId(function)), 0) << callback << ": " << function;
        }
    }
    // Each round calls one of the two closing functions, so a total of 1 in both counters rules
    // out a second call.
    EXPECT_EQ(scriptCount("finished"), 1);
    EXPECT_EQ(scriptCount("failed"), 1);
}

TEST_F(IosWebViewTest, RemovingWithoutAViewDoesNothingAndARemovedViewTellsNobody) {
    IosWebView::removeWebView();
    EXPECT_EQ(IosWebView::instance(), nullptr);

    openPage();
    // This extra owner keeps the page alive after its removal, so that a load finishing late can
    // be played on it. The delegate is cleared by then, and the script hears nothing.
    std::shared_ptr<uikit::UIView> keptPage = webView()->shared_from_this();
    IosWebView::removeWebView();
    auto& page = static_cast<uikit::UIWebView&>(*keptPage);
    EXPECT_EQ(page.delegate(), nullptr);
    EXPECT_FALSE(page.isLoading());
    page.finishLoad();
    EXPECT_EQ(scriptCount("finished"), 0);
}

}  // namespace
