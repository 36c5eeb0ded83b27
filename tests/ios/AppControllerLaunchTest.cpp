#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CCEGLView.h"
#include "EAGLView.h"
#include "extensions/ios/channel/SDKGameManager.h"
#include "ios/AppController.h"
#include "ios/RootViewController.h"
#include "runtime/device/DeviceRunner.h"
#include "runtime/foundation/ClassRegistry.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/Trace.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIInterfaceOrientation.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/ios/RecordingEngineApplication.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/RecordingAdapter.h"
#include "tests/support/ScriptGlobals.h"

namespace {

using foundation::Dictionary;
using foundation::Value;

// Registers the program's classes and a recording adapter on a fresh device, so that a test only
// has to name the adapter in Info.plist.
class AppControllerLaunchTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        registerClasses();
    }

    // The program's classes, and a recording adapter of the type the test sets.
    void registerClasses() {
        AppController::registerClasses();
        // The factory captures this and reads adapterType when the adapter is made, not when it is
        // registered. A test can therefore set the type after registering, as long as it does so
        // before the launch.
        foundation::ClassRegistry<SDKAbstract>::shared().add(
            "RecordingAdapter", [this] { return std::make_shared<RecordingAdapter>(adapterType); });
    }

    // SDK type that the next RecordingAdapter is created with. Type 17 makes the launch show the
    // manager icon.
    int adapterType = 0;
};

// Joins the groups in the order given, so an expected trace can be put together from shared and
// case-specific steps.
std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const auto& part : parts) {
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

// Steps that each launch in the table takes, with or without an adapter. They come after the
// adapter's initWithBefor and before its initSDKWithApplicationInfo.
const std::vector<std::string> kWindow = {"Window.setRootViewController",
                                          "Window.makeKeyAndVisible",
                                          "NdUncaughtExceptionHandler.setDefaultHandler",
                                          "Application.badge=0",
                                          "Application.statusBarHidden=1",
                                          "Application.idleTimerDisabled=1"};
// The engine starts last, once the adapter has been initialised. Old local notifications are
// cancelled only after the engine has finished launching.
const std::vector<std::string> kEngine = {"Application.run", "EngineApplication.didFinishLaunching",
                                          "Application.cancelAllLocalNotifications"};

// Covers launches with an adapter, with SDK type 17, on a system before iOS 6, and with no usable
// adapter class. The last two must still bring up the window and the engine, and the launch still
// returns true.
TEST_F(AppControllerLaunchTest, LaunchRunsItsStepsInOrder) {
    struct Case {
        const char* name;
        std::optional<std::string> platformClassName;  // nothing: Info.plist has no such key
        int sdkType;
        const char* systemVersion;
        std::vector<std::string> expectedTrace;
        bool expectsAdapter;
    };
    const Case cases[] = {
        {"channel adapter", "RecordingAdapter", 0, "6.1",
         concat({{"Adapter.initWithBefor"}, kWindow, {"Adapter.initSDKWithApplicationInfo"}, kEngine}), true},
        {"SDK type 17 shows the manager icon", "RecordingAdapter", 17, "6.1",
         concat({{"Adapter.initWithBefor"},
                 kWindow,
                 {"Adapter.initSDKWithApplicationInfo", "Adapter.showSDKManagerIcon"},
                 kEngine}),
         true},
        {"before iOS 6 the view is also added by hand", "RecordingAdapter", 0, "5.1.1",
         concat({{"Adapter.initWithBefor", "Window.addSubview"},
                 kWindow,
                 {"Adapter.initSDKWithApplicationInfo"},
                 kEngine}),
         true},
        {"no PlatformClassName", std::nullopt, 0, "6.1", concat({kWindow, kEngine}), false},
        {"unknown PlatformClassName", "PlatformNobody", 0, "6.1", concat({kWindow, kEngine}), false},
    };

    for (const Case& testCase : cases) {
        // The trace is compared whole, so a case must not inherit lines or state from the one
        // before. The classes are registered again after the reset, and the type, version and
        // Info.plist are then set before the controller is created.
        resetDevice();
        registerClasses();
        adapterType = testCase.sdkType;
        uikit::UIDevice::currentDevice().setSystemVersionForTesting(testCase.systemVersion);
        Dictionary info{{"CFBundleIdentifier", "com.duskmere.gameclient"}};
        // With no name the key is left out entirely, which is a different case from a name that no
        // class is registered under.
        if (testCase.platformClassName) {
            info.set("PlatformClassName", *testCase.platformClassName);
        }
        writeInfoPlist(Value(info));
        RecordingEngineApplication engineApplication;
        uikit::UIApplication& application = uikit::UIApplication::sharedApplication();

        // A weak pointer, declared outside the block, so that it does not keep the adapter alive
        // and can still be checked once the controller is gone.
        std::weak_ptr<SDKAbstract> adapter;
        {
            AppController controller;
            EXPECT_TRUE(controller.applicationDidFinishLaunchingWithOptions(&application, {}))
                << testCase.name;

            // Read before anything else touches the application, so the trace holds the launch
            // alone.
            EXPECT_EQ(foundation::Trace::entries(), testCase.expectedTrace) << testCase.name;
            adapter = SDKGameManager::sharedManager()->crtSDKObject();
            EXPECT_EQ(!adapter.expired(), testCase.expectsAdapter) << testCase.name;
            // The log names the missing key or the unknown class exactly when no adapter was made.
            // A launch that finds its adapter must mention neither.
            EXPECT_EQ(
                foundation::Log::contains("PlatformClassName") || foundation::Log::contains("PlatformNobody"),
                !testCase.expectsAdapter)
                << testCase.name;

            // An ASSERT, because the checks below dereference the window.
            ASSERT_NE(controller.window(), nullptr) << testCase.name;
            EXPECT_EQ(controller.window()->frame(), uikit::UIScreen::mainScreen().bounds()) << testCase.name;
            EXPECT_TRUE(controller.window()->isKeyWindow()) << testCase.name;
            EXPECT_EQ(controller.window()->rootViewController(), controller.viewController())
                << testCase.name;
            EXPECT_EQ(AppController::getViewController(), controller.viewController().get()) << testCase.name;
            EXPECT_TRUE(controller.viewController()->wantsFullScreenLayout()) << testCase.name;
            EXPECT_EQ(application.applicationIconBadgeNumber(), 0) << testCase.name;
            EXPECT_TRUE(application.isStatusBarHidden()) << testCase.name;
            EXPECT_TRUE(application.isIdleTimerDisabled()) << testCase.name;
        }
        // The delegate took the bridge's manager, and with it the adapter, when it went.
        EXPECT_TRUE(adapter.expired()) << testCase.name;
        // The class method hands out a raw pointer, so it has to return null once the controller
        // is destroyed, not the address of a dead view controller.
        EXPECT_EQ(AppController::getViewController(), nullptr) << testCase.name;
    }
}

TEST_F(AppControllerLaunchTest, TheGLViewIsMadeWithTheGameParametersAndIsTheRootView) {
    writeInfoPlist(Value(Dictionary{{"PlatformClassName", "SDKAbstract"}}));
    RecordingEngineApplication engineApplication;
    AppController controller;
    controller.applicationDidFinishLaunchingWithOptions(&uikit::UIApplication::sharedApplication(), {});

    auto* glView = dynamic_cast<cocos2d::EAGLView*>(controller.viewController()->view().get());
    ASSERT_NE(glView, nullptr);
    EXPECT_EQ(glView, cocos2d::EAGLView::sharedEGLView());
    EXPECT_EQ(glView->frame(), controller.window()->bounds());
    // The game is made for a phone held upright: the device is one, and the engine draws on its
    // Retina pixels.
    EXPECT_EQ(controller.window()->bounds(), uikit::CGRectMake(0, 0, 320, 480));
    EXPECT_EQ(uikit::UIApplication::sharedApplication().statusBarOrientation(),
              uikit::UIInterfaceOrientationPortrait);
    EXPECT_EQ(cocos2d::CCEGLView::sharedOpenGLView()->getFrameSize(), cocos2d::CCSize(640, 960));
    const cocos2d::EAGLViewParameters& parameters = glView->creationParameters();
    EXPECT_EQ(parameters.pixelFormat, cocos2d::kEAGLColorFormatRGBA8);
    EXPECT_EQ(parameters.depthFormat, 0x88F0u);
    EXPECT_FALSE(parameters.preserveBackbuffer);
    EXPECT_EQ(parameters.sharegroup, nullptr);
    EXPECT_FALSE(parameters.multiSampling);
    EXPECT_EQ(parameters.numberOfSamples, 0u);
}

// The bridge returns a success flag followed by the method's result, so a call can succeed and
// still return nil. No AppController is created here, since class methods need no instance.
TEST_F(AppControllerLaunchTest, ScriptsReachTheClassMethodsOfTheDelegate) {
    ASSERT_TRUE(script_globals::run(R"(
        alarmsOk = CCLuaObjcBridge.callStaticMethod("AppController", "setAlamsData",
            {alamsData = "1<team>0<team>20<team>0<team>Boss", systemTime = 1700000000000, currSeason = 2})
        controllerOk, controller = CCLuaObjcBridge.callStaticMethod("AppController", "getViewController", nil)
    )"));
    EXPECT_EQ(script_globals::read("alarmsOk"), Value(true));
    EXPECT_TRUE(foundation::Log::contains("-------1<team>0<team>20<team>0<team>Boss"));
    EXPECT_EQ(script_globals::read("controllerOk"), Value(true));
    // No delegate exists in this test, so getViewController has nothing to return and the script
    // receives nil, although the call itself succeeded.
    EXPECT_EQ(script_globals::read("controller"), Value());
    // Alarms handed over while active are not scheduled yet.
    EXPECT_TRUE(uikit::UIApplication::sharedApplication().scheduledLocalNotifications().empty());
}

// The whole run as the process makes it: an adapter class the program lacks is no reason to stop.
TEST_F(AppControllerLaunchTest, AnUnknownAdapterClassRunsWithoutOneAndStopsInOrder) {
    writeInfoPlist(Value(Dictionary{{"PlatformClassName", "PlatformNobody"}}));
    RecordingEngineApplication engineApplication;
    std::vector<std::string> arguments = {
        "gameclient", "--bundle", bundlePath().string(), "--home", homePath().string(), "--frames", "3"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    EXPECT_EQ(
        uikit::DeviceRunner::run(static_cast<int>(arguments.size()), argv.data(), nullptr, "AppController"),
        0);
    EXPECT_TRUE(foundation::Log::contains("PlatformNobody"));
    EXPECT_EQ(foundation::Trace::entriesWithPrefix("EngineApplication."),
              (std::vector<std::string>{"EngineApplication.didFinishLaunching",
                                        "EngineApplication.didEnterBackground"}));
}

}  // namespace
