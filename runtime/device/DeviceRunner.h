#pragma once

#include <functional>
#include <string>

namespace uikit {

// The headless process behind UIApplicationMain: reads the command line, sets up the bundle,
// the home, the log and the real clock, creates the application delegate by name, launches and
// then drives the main run loop in real time until a limit, a control-file quit or SIGINT/SIGTERM.
class DeviceRunner {
public:
    // The bundle run when --bundle is not given (the build's bundle folder).
    static void setDefaultBundle(std::string path);
    // Called after the application has terminated: the script host's explicit shutdown.
    static void setShutdownHook(std::function<void()> hook);

    // Returns the process's exit code: 0 after an orderly stop, 1 when the run can't start,
    // 2 for a bad command line.
    static int run(int argc, char** argv, const char* principalClassName, const char* delegateClassName);
};

}  // namespace uikit
