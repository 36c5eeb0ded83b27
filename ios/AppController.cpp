/*
 * Turns application callbacks into calls on the channel adapter, the cocos2d engine and the local
 * notification functions of ObjcCalls. Launch stores the adapter in SDKGameManager; later handlers
 * that need it fetch it from there, and many pick a hook by looking up its SDK type in literal
 * lists. Engine work goes on when there is no adapter. The delegate holds the window and root
 * controller, while a second, file-level reference to the controller serves the static getter.
 * registerClasses has to run before launch, because the adapter is created by name from the
 * registry it fills.
 */
#include "ios/AppController.h"

#include <initializer_list>
#include <utility>

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCLuaObjcBridge.h"
#include "EAGLView.h"
#include "channelSrc/PlatformQelPlay.h"
#include "extensions/ios/ExceptionHandler/NdUncaughtExceptionHandler.h"
#include "extensions/ios/Lua2Oc/LuaOc.h"
#include "extensions/ios/channel/SDKAbstract.h"
#include "extensions/ios/channel/SDKGameManager.h"
#include "extensions/src/native_calls/ObjcCalls.h"
#include "ios/IosWebView.h"
#include "ios/RootViewController.h"
#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/ClassRegistry.h"
#include "runtime/foundation/Log.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIInterfaceOrientation.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIWindow.h"

using foundation::Value;
using uikit::UIApplication;

namespace {

// The root view controller of the launched application, for scripts and native callers that have
// no way to the delegate.
std::shared_ptr<RootViewController> s_rootViewController;

// Only an adapter reporting this type is asked for its icon, once, at launch and after its SDK has
// been initialised.
constexpr int kShowsManagerIconSDKType = 17;

bool isOneOf(int sdkType, std::initializer_list<int> sdkTypes) {
    for (int listed : sdkTypes) {
        if (listed == sdkType) {
            return true;
        }
    }
    return false;
}

// Looked up again for every event: the adapter may have been replaced since launch.
std::shared_ptr<SDKAbstract> currentAdapter() {
    // Returning a shared pointer keeps the adapter alive for the whole handler, even if a hook
    // replaces it in the manager.
    return SDKGameManager::sharedManager()->crtSDKObject();
}

// No adapter counts as type 0. Handlers call through the adapter after a type match without a null
// check, so 0 must stay out of every type list.
int sdkTypeOf(const std::shared_ptr<SDKAbstract>& adapter) {
    return adapter ? adapter->getSDKType() : 0;
}

// Gives null both for a missing or empty name and for an unregistered class; launch then carries
// on without an adapter.
std::shared_ptr<SDKAbstract> createAdapterNamedInInfoPlist() {
    const Value& className = foundation::Bundle::main().infoDictionary()["PlatformClassName"];
    if (!className.isString() || className.stringValue().empty()) {
        foundation::Log::line(
            "AppController: Info.plist names no channel adapter under \"PlatformClassName\"; running without "
            "one");
        return nullptr;
    }
    std::shared_ptr<SDKAbstract> adapter =
        foundation::ClassRegistry<SDKAbstract>::shared().create(className.stringValue());
    if (!adapter) {
        foundation::Log::format("AppController: no channel adapter class named \"%s\"; running without one",
                                className.stringValue().c_str());
    }
    return adapter;
}

}  // namespace

AppController::AppController() = default;

// The file-level reference is dropped only if it is this delegate's own controller, so destroying
// an older delegate leaves a newer one's controller reachable.
AppController::~AppController() {
    SDKGameManager::purgeSharedManager();
    if (s_rootViewController == viewController_) {
        s_rootViewController.reset();
    }
}

bool AppController::applicationDidFinishLaunchingWithOptions(UIApplication* application,
                                                             const Value& launchOptions) {
    std::shared_ptr<SDKAbstract> adapter = createAdapterNamedInInfoPlist();
    // Stored before the first hook runs, so code reached from that hook already finds the adapter
    // through the manager. A null result is stored too and replaces whatever was there.
    SDKGameManager::sharedManager()->setCrtSDKObject(adapter);
    if (adapter) {
        // First of two set-up stages: no window exists yet. Work that needs one belongs in
        // initSDKWithApplicationInfo, called once the window is visible.
        adapter->initWithBefor(application, launchOptions);
    }

    window_ = std::make_shared<uikit::UIWindow>(uikit::UIScreen::mainScreen().bounds());
    // The surface fills the window, with 8 bits per colour channel, 24-bit depth and 8-bit
    // stencil. The back buffer is not preserved between frames, no share group is used and
    // multisampling is off.
    std::shared_ptr<cocos2d::EAGLView> glView =
        cocos2d::EAGLView::viewWithFrame(window_->bounds(), cocos2d::kEAGLColorFormatRGBA8,
                                         cocos2d::GL_DEPTH24_STENCIL8_OES, false, nullptr, false, 0);

    viewController_ = std::make_shared<RootViewController>();
    viewController_->setWantsFullScreenLayout(true);
    viewController_->setView(glView);

    // Systems before iOS 6 show the root controller's view only when it is added by hand.
    if (Value(uikit::UIDevice::currentDevice().systemVersion()).doubleValue() < 6.0) {
        window_->addSubview(viewController_->view());
    }
    window_->setRootViewController(viewController_);
    window_->makeKeyAndVisible();
    // Published before the adapter's second stage, so an SDK that presents its own screens there
    // can already get the controller from getViewController.
    s_rootViewController = viewController_;

    NdUncaughtExceptionHandler::setDefaultHandler();

    application->setApplicationIconBadgeNumber(0);
    application->setStatusBarHidden(true);
    // The screen never dims while the game runs.
    application->setIdleTimerDisabled(true);

    if (adapter) {
        adapter->initSDKWithApplicationInfo(application, launchOptions);
        if (adapter->getSDKType() == kShowsManagerIconSDKType) {
            adapter->showSDKManagerIcon();
        }
    }

    // The engine starts after the adapter is set up, so the game's first code can count on an
    // initialised SDK. Without an engine, launch still reports success.
    if (cocos2d::CCApplication* engineApplication = cocos2d::CCApplication::sharedApplication()) {
        engineApplication->run();
    } else {
        foundation::Log::line("AppController: no engine application to run");
    }
    // Alarms exist only while the game is in the background.
    ObjcCalls::removeLocalNotification();
    return true;
}

// Types outside both checks, including 0, get true with no adapter call. Type 10 alone decides the
// result itself.
bool AppController::applicationHandleOpenURL(UIApplication* application, const std::string& url) {
    foundation::Log::line("-----OLD1111----");
    std::shared_ptr<SDKAbstract> adapter = currentAdapter();
    const int sdkType = sdkTypeOf(adapter);
    if (isOneOf(sdkType, {3, 4, 20, 24, 35, 41, 49, 61, 124, 136, 251})) {
        adapter->addAlipayCallback(application, url);
        return true;
    }
    if (sdkType == 10) {
        return adapter->applicationHandleOpenURL(application, url);
    }
    return true;
}

// The three lists share no type, so their order does not matter, but routes differ from
// applicationHandleOpenURL. Type 4 goes to handleOpenURL here and to addAlipayCallback there; type
// 35 goes to addAlipayCallback in both; type 3 is passed on only there. A new type may need an
// entry in both methods.
bool AppController::applicationOpenURLSourceApplicationAnnotation(UIApplication* application,
                                                                  const std::string& url,
                                                                  const std::string& sourceApplication,
                                                                  const Value& annotation) {
    foundation::Log::line("-----OLD----");
    std::shared_ptr<SDKAbstract> adapter = currentAdapter();
    const int sdkType = sdkTypeOf(adapter);
    if (isOneOf(sdkType, {1, 10, 107, 140, 187, 197, 205, 209, 240, 241, 245, 251})) {
        return adapter->applicationOpenURLSourceApplicationAnnotation(application, url, sourceApplication,
                                                                      annotation);
    }
    if (isOneOf(sdkType, {4, 6, 25, 28, 41, 46, 54, 61, 81, 97, 139, 305})) {
        return adapter->handleOpenURL(url, sourceApplication);
    }
    if (isOneOf(sdkType, {35, 43, 49, 124, 136})) {
        adapter->addAlipayCallback(application, url);
        return true;
    }
    return true;
}

// Unpacks the options dictionary into the older callback's arguments, so both entry points share
// one set of type lists.
bool AppController::applicationOpenURLOptions(UIApplication* application, const std::string& url,
                                              const Value& options) {
    foundation::Log::line("-----new1111----");
    return applicationOpenURLSourceApplicationAnnotation(
        application, url, options[uikit::UIApplicationOpenURLOptionsSourceApplicationKey].stringValue(),
        options[uikit::UIApplicationOpenURLOptionsAnnotationKey]);
}

unsigned AppController::applicationSupportedInterfaceOrientationsForWindow(UIApplication* application,
                                                                           uikit::UIWindow* window) {
    // The adapter is told, but the game answers for every orientation itself.
    if (std::shared_ptr<SDKAbstract> adapter = currentAdapter()) {
        adapter->applicationSupportedInterfaceOrientationsForWindow(application, window);
    }
    return uikit::UIInterfaceOrientationMaskAll;
}

// iOS also sends this for short interruptions that never reach the background, so the pause is
// undone in applicationDidBecomeActive, not on entering the foreground.
void AppController::applicationWillResignActive(UIApplication*) {
    cocos2d::CCDirector::sharedDirector()->pause();
}

void AppController::applicationDidBecomeActive(UIApplication* application) {
    std::shared_ptr<SDKAbstract> adapter = currentAdapter();
    const int sdkType = sdkTypeOf(adapter);
    if (isOneOf(sdkType, {6, 107, 140})) {
        // The adapter hears of the return while the director is still paused; frames resume only
        // after its hook ends.
        adapter->raiseApplicationEvent(1);
    } else if (sdkType == 205) {
        adapter->applicationDidBecomeActive(application);
    }
    cocos2d::CCDirector::sharedDirector()->resume();
}

void AppController::applicationDidEnterBackground(UIApplication*) {
    std::shared_ptr<SDKAbstract> adapter = currentAdapter();
    if (sdkTypeOf(adapter) == 6) {
        // Event 2 is the counterpart of event 1 in applicationDidBecomeActive, but types 107 and
        // 140 receive only event 1.
        adapter->raiseApplicationEvent(2);
    }
    // Undone in applicationWillEnterForeground, and again at launch, because a process killed in
    // the background never gets the foreground call.
    ObjcCalls::registerLocalNotification();
    if (cocos2d::CCApplication* engineApplication = cocos2d::CCApplication::sharedApplication()) {
        engineApplication->applicationDidEnterBackground();
    }
}

// iOS sends this before applicationDidBecomeActive, so the engine's foreground work runs before
// the director resumes.
void AppController::applicationWillEnterForeground(UIApplication* application) {
    std::shared_ptr<SDKAbstract> adapter = currentAdapter();
    if (isOneOf(sdkTypeOf(adapter), {10, 54, 218})) {
        adapter->applicationWillEnterForeground(application);
    }
    if (cocos2d::CCApplication* engineApplication = cocos2d::CCApplication::sharedApplication()) {
        engineApplication->applicationWillEnterForeground();
    }
    ObjcCalls::removeLocalNotification();
}

void AppController::applicationWillTerminate(UIApplication* application) {
    if (std::shared_ptr<SDKAbstract> adapter = currentAdapter()) {
        adapter->appWillTerminate(application);
    }
}

void AppController::applicationDidReceiveMemoryWarning(UIApplication*) {}

void AppController::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    UIApplication* application, const std::string& deviceToken) {
    // The token is passed on at once and not kept, so an adapter set later will not receive it
    // from here.
    if (std::shared_ptr<SDKAbstract> adapter = currentAdapter()) {
        adapter->applicationRemoteNotificationsWithDeviceToken(application, deviceToken);
    }
}

// The pointer is not owning: it goes stale once the delegate and window release the controller, so
// callers should ask again rather than store it.
RootViewController* AppController::getViewController() {
    return s_rootViewController.get();
}

void AppController::setAlamsData(const Value& params) {
    // The strings are held in locals because setAlamsValue takes raw character pointers, which
    // must stay valid during the call.
    const std::string alarms = params["alamsData"].stringValue();
    const std::string systemTime = params["systemTime"].stringValue();
    ObjcCalls::setAlamsValue(alarms.c_str(), systemTime.c_str(), params["currSeason"].intValue());
    foundation::Log::format("-------%s", alarms.c_str());
}

void AppController::registerBridgeMethods() {
    auto& registry = cocos2d::LuaObjcBridgeRegistry::shared();
    // A view controller has no script value: scripts get nil, as for any object the bridge
    // cannot convert.
    registry.addClassMethod("AppController", "getViewController", [](const Value&) { return Value(); });
    // The trailing colon is part of the registered name, as in an Objective-C selector with one
    // argument; getViewController takes none and has no colon.
    registry.addClassMethod("AppController", "setAlamsData:", [](const Value& params) {
        setAlamsData(params);
        return Value();
    });
}

// The adapter names are matched against the Info.plist text as written, so a new adapter class
// needs its own entry here before it can be selected.
void AppController::registerClasses() {
    foundation::ClassRegistry<SDKAbstract>::shared().add("SDKAbstract",
                                                         [] { return std::make_shared<SDKAbstract>(); });
    foundation::ClassRegistry<SDKAbstract>::shared().add("PlatformQelPlay",
                                                         [] { return std::make_shared<PlatformQelPlay>(); });
    foundation::ClassRegistry<uikit::UIApplicationDelegate>::shared().add(
        "AppController", [] { return std::make_shared<AppController>(); });
    SDKGameManager::registerBridgeMethods();
    registerBridgeMethods();
    LuaOc::registerBridgeMethods();
    IosWebView::registerBridgeMethods();
}
