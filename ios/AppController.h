#pragma once

#include <memory>
#include <string>

#include "runtime/foundation/Value.h"
#include "runtime/uikit/UIApplicationDelegate.h"

namespace uikit {
class UIApplication;
class UIWindow;
}  // namespace uikit

class RootViewController;
class SDKAbstract;

// The application delegate. At launch it creates the channel adapter named in Info.plist, builds
// the window with the engine's GL view and starts the engine application; afterwards it passes
// every lifecycle and URL event on to the engine and to the adapter, choosing the adapter hook by
// the adapter's SDK type.
class AppController : public uikit::UIApplicationDelegate {
public:
    AppController();
    // Releases the channel bridge's shared manager, and with it the adapter.
    ~AppController() override;

    bool applicationDidFinishLaunchingWithOptions(uikit::UIApplication* application,
                                                  const foundation::Value& launchOptions) override;
    bool applicationHandleOpenURL(uikit::UIApplication* application, const std::string& url) override;
    bool applicationOpenURLSourceApplicationAnnotation(uikit::UIApplication* application,
                                                       const std::string& url,
                                                       const std::string& sourceApplication,
                                                       const foundation::Value& annotation) override;
    bool applicationOpenURLOptions(uikit::UIApplication* application, const std::string& url,
                                   const foundation::Value& options) override;
    unsigned applicationSupportedInterfaceOrientationsForWindow(uikit::UIApplication* application,
                                                                uikit::UIWindow* window) override;
    void applicationWillResignActive(uikit::UIApplication* application) override;
    void applicationDidBecomeActive(uikit::UIApplication* application) override;
    void applicationDidEnterBackground(uikit::UIApplication* application) override;
    void applicationWillEnterForeground(uikit::UIApplication* application) override;
    void applicationWillTerminate(uikit::UIApplication* application) override;
    void applicationDidReceiveMemoryWarning(uikit::UIApplication* application) override;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(uikit::UIApplication* application,
                                                                     const std::string& deviceToken) override;

    const std::shared_ptr<uikit::UIWindow>& window() const { return window_; }
    const std::shared_ptr<RootViewController>& viewController() const { return viewController_; }

    // Class methods, also reached by scripts through the bridge (class "AppController").
    // The root view controller of the launched application, or null before launch.
    static RootViewController* getViewController();
    // Takes the alarm schedule a script sends: "alamsData" (the list), "systemTime" (the server
    // time in milliseconds) and "currSeason" (the day of the season cycle).
    static void setAlamsData(const foundation::Value& params);

    static void registerBridgeMethods();
    // The classes the program creates by name: channel adapters (Info.plist's "PlatformClassName"),
    // the application delegate, and the bridge's script-callable classes. Called once from main
    // before the application starts; nothing registers itself.
    static void registerClasses();

private:
    std::shared_ptr<uikit::UIWindow> window_;
    std::shared_ptr<RootViewController> viewController_;
};
