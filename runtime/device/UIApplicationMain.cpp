/*
 * Forwards the application's entry call, arguments unchanged, to the device runner and returns its
 * result.
 */
#include "runtime/device/UIApplicationMain.h"

#include "runtime/device/DeviceRunner.h"

namespace uikit {

int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName) {
    return DeviceRunner::run(argc, argv, principalClassName, delegateClassName);
}

}  // namespace uikit
