#pragma once

#include <string>

#include "runtime/foundation/Value.h"

namespace uikit {

class UIApplication;
class UIWindow;

// Keys of the options of applicationOpenURLOptions.
inline constexpr char UIApplicationOpenURLOptionsSourceApplicationKey[] =
    "UIApplicationOpenURLOptionsSourceApplicationKey";
inline constexpr char UIApplicationOpenURLOptionsAnnotationKey[] = "UIApplicationOpenURLOptionsAnnotationKey";

// What the application tells its delegate. Every method has the answer a delegate gives when it
// does not implement it: yes for the launch and the URL entries, nothing for the rest.
class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;

    virtual bool applicationDidFinishLaunchingWithOptions(UIApplication* application,
                                                          const foundation::Value& launchOptions);
    virtual bool applicationHandleOpenURL(UIApplication* application, const std::string& url);
    virtual bool applicationOpenURLSourceApplicationAnnotation(UIApplication* application,
                                                               const std::string& url,
                                                               const std::string& sourceApplication,
                                                               const foundation::Value& annotation);
    virtual bool applicationOpenURLOptions(UIApplication* application, const std::string& url,
                                           const foundation::Value& options);
    // Default: UIInterfaceOrientationMaskAllButUpsideDown, the iPhone's default.
    virtual unsigned applicationSupportedInterfaceOrientationsForWindow(UIApplication* application,
                                                                        UIWindow* window);
    virtual void applicationWillResignActive(UIApplication* application) {}
    virtual void applicationDidBecomeActive(UIApplication* application) {}
    virtual void applicationDidEnterBackground(UIApplication* application) {}
    virtual void applicationWillEnterForeground(UIApplication* application) {}
    virtual void applicationWillTerminate(UIApplication* application) {}
    virtual void applicationDidReceiveMemoryWarning(UIApplication* application) {}
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(UIApplication* application,
                                                                             const std::string& deviceToken) {
    }
};

}  // namespace uikit
