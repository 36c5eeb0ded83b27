/*
 * Supplies the answers of a delegate that overrides nothing, which match what UIApplication
 * assumes when it has no delegate at all.
 */
#include "runtime/uikit/UIApplicationDelegate.h"

#include "runtime/uikit/UIInterfaceOrientation.h"

namespace uikit {

// UIApplication::simulateLaunch ignores this answer, so returning false from an override does not
// stop the launch.
bool UIApplicationDelegate::applicationDidFinishLaunchingWithOptions(UIApplication* application,
                                                                     const foundation::Value& launchOptions) {
    return true;
}

bool UIApplicationDelegate::applicationHandleOpenURL(UIApplication* application, const std::string& url) {
    return true;
}

// simulateOpenURL hands this answer to its caller; it does not fall back to
// applicationHandleOpenURL, which has its own driver.
bool UIApplicationDelegate::applicationOpenURLSourceApplicationAnnotation(
    UIApplication* application, const std::string& url, const std::string& sourceApplication,
    const foundation::Value& annotation) {
    return true;
}

bool UIApplicationDelegate::applicationOpenURLOptions(UIApplication* application, const std::string& url,
                                                      const foundation::Value& options) {
    return true;
}

unsigned UIApplicationDelegate::applicationSupportedInterfaceOrientationsForWindow(UIApplication* application,
                                                                                   UIWindow* window) {
    return UIInterfaceOrientationMaskAllButUpsideDown;
}

}  // namespace uikit
