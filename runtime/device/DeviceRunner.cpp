#include "runtime/device/DeviceRunner.h"

#include <sys/time.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "LuaInterrupt.h"
#include "StoreProductList.h"
#include "runtime/device/ControlReader.h"
#include "runtime/device/DeviceSession.h"
#include "runtime/device/RunnerOptions.h"
#include "runtime/foundation/BlockingTransferStop.h"
#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/ClassRegistry.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIApplicationDelegate.h"

namespace uikit {

namespace {

// How long the loop may sleep before it looks at the stop signal again. The handlers only set
// flags, the alarm, the script interrupt and the blocking transfers' stop: nothing else is safe
// inside a signal handler.
constexpr double kSignalCheckSeconds = 0.05;
// How long a stop request waits for the main loop before it interrupts the running script and
// cuts short the transfer the main thread waits on. A loop that is not stuck reacts within one
// check, so that a healthy frame or a quick request is never cut short.
constexpr unsigned kInterruptGraceSeconds = 1;

volatile std::sig_atomic_t stopSignalReceived = 0;
volatile std::sig_atomic_t interruptDue = 0;

extern "C" void onStopSignal(int signalNumber) {
    if (stopSignalReceived != 0) {
        // A second signal: the player won't wait for the orderly stop.
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    stopSignalReceived = 1;
    ::alarm(kInterruptGraceSeconds);
}

// The grace after a signal, or the end of --seconds (plus the grace), has passed while the main
// loop was held: whatever script or blocking transfer holds it is interrupted.
extern "C" void onInterruptDue(int) {
    interruptDue = 1;
    cocos2d::LuaInterrupt::request();
    foundation::BlockingTransferStop::request();
}

// The string is allocated and never deleted, so it can be used during static construction and
// destruction in other files. The hook below is kept the same way.
std::string& defaultBundle() {
    static std::string* path = new std::string();
    return *path;
}

std::function<void()>& shutdownHook() {
    static auto* hook = new std::function<void()>();
    return *hook;
}

// SIGINT and SIGTERM stop the run in the application's order while they are installed, and so
// does the end of --seconds, also when a script or a blocking transfer holds the main loop:
// SIGALRM then interrupts it (the session's own time limit runs on the loop, which a stuck script
// or a held request keeps from turning).
class StopSignals {
public:
    explicit StopSignals(std::optional<double> timeLimitSeconds) {
        stopSignalReceived = 0;
        interruptDue = 0;
        install(SIGINT, onStopSignal, previousInterrupt_);
        install(SIGTERM, onStopSignal, previousTerminate_);
        install(SIGALRM, onInterruptDue, previousAlarm_);
        if (timeLimitSeconds) {
            const double due = *timeLimitSeconds + kInterruptGraceSeconds;
            itimerval timer{};
            timer.it_value.tv_sec = static_cast<time_t>(due);
            timer.it_value.tv_usec = static_cast<suseconds_t>((due - std::floor(due)) * 1e6);
            setitimer(ITIMER_REAL, &timer, nullptr);
        }
    }
    ~StopSignals() {
        disarmAlarm();
        sigaction(SIGINT, &previousInterrupt_, nullptr);
        sigaction(SIGTERM, &previousTerminate_, nullptr);
        sigaction(SIGALRM, &previousAlarm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Before the orderly stop, whose scripts the alarm must not interrupt.
    static void disarmAlarm() {
        const itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
    }
    static bool received() { return stopSignalReceived != 0; }
    static bool interruptWasDue() { return interruptDue != 0; }

private:
    static void install(int signalNumber, void (*handler)(int), struct sigaction& previous) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, &previous);
    }

    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
    struct sigaction previousAlarm_ {};
};

// The engine log goes to --log FILE while the run lasts, standard output otherwise.
class LogFile {
public:
    bool open(const std::string& path) {
        file_ = std::fopen(path.c_str(), "w");
        if (file_ == nullptr) {
            return false;
        }
        // Buffering has to be set before the first write to the stream. By line, the file can be
        // followed during a run and keeps its finished lines if the process dies.
        std::setvbuf(file_, nullptr, _IOLBF, 0);
        foundation::Log::setOutput(file_);
        return true;
    }
    ~LogFile() {
        if (file_ != nullptr) {
            // The log is pointed back at standard output first, so that it never holds a closed
            // file.
            foundation::Log::setOutput(stdout);
            std::fclose(file_);
        }
    }
    bool isOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};

// Scripts and the engine see absolute paths without a trailing "/", as the device gives them.
std::string absolutePath(const std::string& path) {
    // An empty path means that none was given. It stays empty so that the checks in run can notice
    // it, instead of becoming the working directory.
    if (path.empty()) {
        return path;
    }
    std::error_code error;
    std::string absolute = std::filesystem::absolute(path, error).lexically_normal().string();
    if (error) {
        return path;
    }
    // "/data/x/../game/" normalizes to "/data/game/" and then loses its slash. The size test keeps
    // the root "/" whole.
    while (absolute.size() > 1 && absolute.back() == '/') {
        absolute.pop_back();
    }
    return absolute;
}

unsigned framesDrawnByDirector() {
    return cocos2d::CCDirector::sharedDirector()->getTotalFrames();
}

int runSession(const RunnerOptions& options, DeviceSession& session) {
    std::unique_ptr<ControlReader> controlReader;
    if (!options.controlPath.empty()) {
        controlReader = ControlReader::open(
            options.controlPath, [&session](std::string line) { session.addControlLine(std::move(line)); });
        if (controlReader == nullptr) {
            return 1;
        }
    }
    cocos2d::LuaInterrupt::reset();
    foundation::BlockingTransferStop::reset();
    StopSignals stopSignals(options.seconds);
    foundation::RunLoop& loop = foundation::RunLoop::main();
    session.launch();
    while (!session.stopRequested()) {
        double sliceEnd = foundation::Clock::current().steadySeconds() + kSignalCheckSeconds;
        loop.runUntil(
            [&session] {
                session.poll();
                return session.stopRequested() || StopSignals::received() || StopSignals::interruptWasDue();
            },
            sliceEnd);
        session.poll();
        if (StopSignals::received()) {
            foundation::Log::line("gameclient: stop signal received");
            session.requestStop();
        } else if (StopSignals::interruptWasDue()) {
            session.requestStop();
        }
    }
    StopSignals::disarmAlarm();
    cocos2d::LuaInterrupt::clearForOrderlyStop();
    foundation::BlockingTransferStop::clearForOrderlyStop();
    if (cocos2d::LuaInterrupt::interruptedAScript()) {
        foundation::Log::line("gameclient: a running script was interrupted to stop");
    }
    if (foundation::BlockingTransferStop::cutATransfer()) {
        foundation::Log::line("gameclient: a transfer the main thread waited on was cut short to stop");
    }
    session.stop();
    if (shutdownHook()) {
        shutdownHook()();
    }
    return 0;
}

}  // namespace

void DeviceRunner::setDefaultBundle(std::string path) {
    defaultBundle() = std::move(path);
}

void DeviceRunner::setShutdownHook(std::function<void()> hook) {
    shutdownHook() = std::move(hook);
}

int DeviceRunner::run(int argc, char** argv, const char* principalClassName, const char* delegateClassName) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    ParsedRunnerOptions parsed = parseRunnerOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gameclient: %s\n%s\n", parsed.error.c_str(), kRunnerUsage);
        return 2;
    }
    RunnerOptions options = parsed.options;
    if (options.showHelp) {
        std::printf("%s\n", kRunnerUsage);
        return 0;
    }
    if (options.bundlePath.empty()) {
        options.bundlePath = defaultBundle();
    }
    if (options.homePath.empty()) {
        options.homePath = defaultHomePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    }
    options.bundlePath = absolutePath(options.bundlePath);
    options.homePath = absolutePath(options.homePath);
    std::error_code error;
    if (options.bundlePath.empty() || !std::filesystem::is_directory(options.bundlePath, error)) {
        std::fprintf(stderr, "gameclient: no bundle folder at '%s'\n", options.bundlePath.c_str());
        return 1;
    }
    if (options.homePath.empty()) {
        std::fprintf(stderr, "gameclient: no home folder: give --home, or set HOME or XDG_DATA_HOME\n");
        return 1;
    }
    if (principalClassName != nullptr && std::string_view(principalClassName) != "UIApplication") {
        std::fprintf(stderr, "gameclient: unknown application class '%s'\n", principalClassName);
        return 1;
    }

    LogFile logFile;
    if (!options.logPath.empty() && !logFile.open(options.logPath)) {
        std::fprintf(stderr, "gameclient: can't write the log file '%s'\n", options.logPath.c_str());
        return 1;
    }
    // Lines of the log show up at once even when standard output is a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    foundation::Clock::install(nullptr);
    foundation::Bundle::main().setMainBundlePath(options.bundlePath);
    services::openStoreWithProductList(options.bundlePath + "/StoreProducts.plist");
    foundation::Home::setPath(options.homePath);

    const std::string delegateName = delegateClassName != nullptr ? delegateClassName : "";
    std::shared_ptr<UIApplicationDelegate> delegate =
        foundation::ClassRegistry<UIApplicationDelegate>::shared().create(delegateName);
    if (delegate == nullptr) {
        std::string message = "gameclient: no application delegate class named '" + delegateName + "'";
        foundation::Log::line(message);
        if (logFile.isOpen()) {
            std::fprintf(stderr, "%s\n", message.c_str());
        }
        return 1;
    }
    UIApplication& application = UIApplication::sharedApplication();
    application.setDelegate(std::move(delegate));

    DeviceSession session(framesDrawnByDirector);
    if (options.frames) {
        session.setFrameLimit(*options.frames);
    }
    if (options.seconds) {
        session.setTimeLimit(*options.seconds);
    }
    int exitCode = runSession(options, session);
    // The delegate goes while the stand-ins it talks to still exist, not among the statics at exit.
    application.setDelegate(nullptr);
    return exitCode;
}

}  // namespace uikit
