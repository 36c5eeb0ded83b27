#include "ios/GameClientMain.h"

#include <memory>

#include "BuildSettings.h"
#include "ios/AppController.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/AccountCenter/QeAccountScreenFactory.h"
#include "platform_sdk/Class/View/Login/QeLoginScreenFactory.h"
#include "platform_sdk/Class/View/Pay/QDevicePaymentServices.h"
#include "platform_sdk/Class/View/Pay/QePaymentScreenFactory.h"
#include "runtime/device/DeviceRunner.h"
#include "runtime/device/UIApplicationMain.h"
#include "sources/AppDelegate.h"

namespace {

// The engine application of the process, created before main as the device's static object is;
// the application delegate runs it at launch.
AppDelegate s_sharedApplication;

}  // namespace

void installGameClient() {
    AppController::registerClasses();
    // The platform SDK opens its own screens (login and notices, recharge, account centre and the
    // floating button); tests give it doubles instead.
    QelPlatform::sharedInstance().setScreenFactory(std::make_shared<QeLoginScreenFactory>(
        std::make_shared<QePaymentScreenFactory>(std::make_shared<QeAccountScreenFactory>())));
    QPaymentServices::install(std::make_shared<QDevicePaymentServices>());
}

int gameClientMain(int argc, char** argv) {
    installGameClient();
    uikit::DeviceRunner::setDefaultBundle(build_settings::kDefaultBundlePath);
    // Tell the scripts the game is closing while the script host still exists, rather than from
    // the static object's destructor at exit.
    uikit::DeviceRunner::setShutdownHook([] { s_sharedApplication.shutdown(); });
    const int result = UIApplicationMain(argc, argv, nullptr, "AppController");
    s_sharedApplication.shutdown();
    return result;
}
