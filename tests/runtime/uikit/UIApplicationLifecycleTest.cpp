/*
 * Drives the shared UIApplication through simulated device events and checks which delegate calls
 * come out, in which order, and what state the application ends in. The free functions such as
 * launch() and openURL() wrap the static simulate calls, so a table of steps can replay a whole
 * session. Calls land in RecordingDelegate as strings, which the tests compare with an expected
 * list. The application is one shared object, so the fixture resets it before and after a test,
 * and background, foreground, URL and terminate events have no effect until a launch has come.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIWindow.h"

namespace uikit {
namespace {

class RecordingDelegate : public UIApplicationDelegate {
public:
    std::vector<std::string> calls;
    // Answer given by both URL callbacks, so a test can tell the delegate's verdict from a fixed
    // result in the application.
    bool urlAnswer = false;

    bool applicationDidFinishLaunchingWithOptions(UIApplication*, const foundation::Value& options) override {
        // The launch URL goes into the entry, which shows that the options reached the delegate
        // and not just the call.
        calls.push_back("didFinishLaunching:" + options["url"].stringValue());
        return true;
    }
    bool applicationHandleOpenURL(UIApplication*, const std::string& url) override {
        calls.push_back("handleOpenURL:" + url);
        return urlAnswer;
    }
    bool applicationOpenURLSourceApplicationAnnotation(UIApplication*, const std::string& url,
                                                       const std::string& source,
                                                       const foundation::Value&) override {
        // The prefix differs from the one in applicationHandleOpenURL, so the list shows which of
        // the two URL entries was taken.
        calls.push_back("openURL:" + url + " from:" + source);
        return urlAnswer;
    }
    void applicationWillResignActive(UIApplication*) override { calls.push_back("willResignActive"); }
    void applicationDidBecomeActive(UIApplication*) override { calls.push_back("didBecomeActive"); }
    void applicationDidEnterBackground(UIApplication*) override { calls.push_back("didEnterBackground"); }
    void applicationWillEnterForeground(UIApplication*) override { calls.push_back("willEnterForeground"); }
    void applicationWillTerminate(UIApplication*) override { calls.push_back("willTerminate"); }
    void applicationDidReceiveMemoryWarning(UIApplication*) override { calls.push_back("memoryWarning"); }
};

class UIApplicationLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application outlives each test, so the state of an earlier one must go before the
        // new delegate is set.
        application.resetForTesting();
        delegate = std::make_shared<RecordingDelegate>();
        application.setDelegate(delegate);
    }
    void TearDown() override { application.resetForTesting(); }

    UIApplication& application = UIApplication::sharedApplication();
    std::shared_ptr<RecordingDelegate> delegate;
};

using Step = std::function<void()>;

void launch() {
    UIApplication::simulateLaunch(foundation::Dictionary{{"url", "game://start"}});
}
void resign() {
    UIApplication::simulateResignActive();
}
void activate() {
    UIApplication::simulateBecomeActive();
}
void background() {
    UIApplication::simulateEnterBackground();
}
void foreground() {
    UIApplication::simulateEnterForeground();
}
void terminate() {
    UIApplication::simulateTerminate();
}
void openURL() {
    UIApplication::simulateOpenURL("pay://ok", "com.pay.app");
}
void handleURL() {
    UIApplication::simulateHandleOpenURL("pay://old");
}

TEST_F(UIApplicationLifecycleTest, EventsReachTheDelegateInTheDevicesOrder) {
    struct Case {
        const char* name;
        // Run from first to last. The wrappers return nothing, so a case judges an event by its
        // calls and the final state, not by the result of the simulate function.
        std::vector<Step> steps;
        std::vector<std::string> calls;
        UIApplicationState finalState;
    };
    const std::string launched = "didFinishLaunching:game://start";
    // Leaving Active for the background passes through willResignActive, and the way back through
    // willEnterForeground. An event that changes nothing adds no entry: launch, background twice,
    // foreground twice and activate give six entries, as many as launch, background, foreground. A
    // URL that finds the application in the background or inactive also makes it active, and the
    // URL is delivered before didBecomeActive. After willTerminate, a later foreground or
    // terminate is ignored.
    const Case cases[] = {
        {"launch", {launch}, {launched, "didBecomeActive"}, UIApplicationState::Active},
        {"nothing before launch",
         {background, foreground, openURL, terminate},
         {},
         UIApplicationState::Inactive},
        {"background then foreground",
         {launch, background, foreground},
         {launched, "didBecomeActive", "willResignActive", "didEnterBackground", "willEnterForeground",
          "didBecomeActive"},
         UIApplicationState::Active},
        {"no event twice",
         {launch, background, background, foreground, foreground, activate},
         {launched, "didBecomeActive", "willResignActive", "didEnterBackground", "willEnterForeground",
          "didBecomeActive"},
         UIApplicationState::Active},
        {"resign then background resigns once",
         {launch, resign, background},
         {launched, "didBecomeActive", "willResignActive", "didEnterBackground"},
         UIApplicationState::Background},
        {"terminate from the foreground",
         {launch, terminate, foreground, terminate},
         {launched, "didBecomeActive", "willResignActive", "didEnterBackground", "willTerminate"},
         UIApplicationState::Background},
        {"terminate from the background",
         {launch, background, terminate},
         {launched, "didBecomeActive", "willResignActive", "didEnterBackground", "willTerminate"},
         UIApplicationState::Background},
        {"URL from another app while in the background",
         {launch, background, openURL},
         {launched, "didBecomeActive", "willResignActive", "didEnterBackground", "willEnterForeground",
          "openURL:pay://ok from:com.pay.app", "didBecomeActive"},
         UIApplicationState::Active},
        {"URL while active",
         {launch, openURL},
         {launched, "didBecomeActive", "openURL:pay://ok from:com.pay.app"},
         UIApplicationState::Active},
        {"old URL entry while inactive",
         {launch, resign, handleURL},
         {launched, "didBecomeActive", "willResignActive", "handleOpenURL:pay://old", "didBecomeActive"},
         UIApplicationState::Active},
    };
    for (const Case& c : cases) {
        // The framework runs SetUp once for the whole test. Calling it again gives each case an
        // application that has not launched and a new delegate with an empty list; without it the
        // calls would pile up from case to case.
        SetUp();
        for (const Step& step : c.steps) {
            step();
        }
        EXPECT_EQ(delegate->calls, c.calls) << c.name;
        EXPECT_EQ(application.applicationState(), c.finalState) << c.name;
    }
}

TEST_F(UIApplicationLifecycleTest, URLAnswerIsTheDelegates) {
    launch();
    delegate->urlAnswer = false;
    EXPECT_FALSE(UIApplication::simulateOpenURL("pay://ok", "com.pay.app"));
    EXPECT_FALSE(UIApplication::simulateHandleOpenURL("pay://ok"));
    // The same delegate now answers otherwise, so the result has to be asked for anew with each
    // URL. The empty source application does not stop the delivery.
    delegate->urlAnswer = true;
    EXPECT_TRUE(UIApplication::simulateOpenURL("pay://ok", ""));
}

TEST_F(UIApplicationLifecycleTest, DelegateMayReplaceItselfDuringACall) {
    class ReplacingDelegate : public UIApplicationDelegate {
    public:
        void applicationDidEnterBackground(UIApplication* application) override {
            // The application's reference may be the last one, so this line could destroy the
            // delegate while its own method runs. The write to entered below is valid because the
            // caller must keep the delegate alive until the call returns.
            application->setDelegate(nullptr);
            entered = true;
        }
        bool entered = false;
    };
    auto replacing = std::make_shared<ReplacingDelegate>();
    std::weak_ptr<ReplacingDelegate> watched = replacing;
    // The move leaves the test without a strong reference, so watched tells whether the
    // application still holds the delegate.
    application.setDelegate(std::move(replacing));
    launch();
    EXPECT_TRUE(UIApplication::simulateEnterBackground());
    // Whatever kept the delegate alive during the call must have let go by now.
    EXPECT_TRUE(watched.expired());
    // Terminating still succeeds when there is no delegate to tell.
    EXPECT_TRUE(UIApplication::simulateTerminate());
}

class MemoryWarnedController : public UIViewController {
public:
    void didReceiveMemoryWarning() override { warned = true; }
    bool warned = false;
};

TEST_F(UIApplicationLifecycleTest, MemoryWarningReachesTheDelegateAndTheRootController) {
    auto window = std::make_shared<UIWindow>();
    auto controller = std::make_shared<MemoryWarnedController>();
    window->setRootViewController(controller);
    window->makeKeyAndVisible();

    // No launch comes first: a memory warning is delivered even so, unlike the events in the table
    // above.
    UIApplication::simulateMemoryWarning();
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"memoryWarning"});
    EXPECT_TRUE(controller->warned);
}

}  // namespace
}  // namespace uikit
