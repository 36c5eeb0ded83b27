#pragma once

namespace uikit {

// Creates the application and its delegate (by class name, from
// foundation::ClassRegistry<UIApplicationDelegate>), launches it and runs the main loop until
// the run ends; returns the process's exit code. principalClassName may be null or
// "UIApplication", the only application class there is.
int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName);

}  // namespace uikit

// The process entry calls it unqualified, as on the device.
using uikit::UIApplicationMain;
