/*
 * Calls DeviceRunner::run with a made-up command line and a delegate class looked up by name, and
 * checks the exit code and the order of the application's callbacks. The delegates and the
 * shutdown hook append to one shared record, so a single comparison covers a run from launch to
 * shutdown. Runs end by a control file, by SIGTERM, or before launch. Registry, run loop, clock
 * and application are process-wide, so the fixture resets them between tests.
 */
#include "runtime/device/DeviceRunner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/foundation/ClassRegistry.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/UIApplication.h"
#include "tests/runtime/device/RecordingDelegate.h"

namespace uikit {
namespace {

namespace fs = std::filesystem;

// Raises SIGTERM, as a user pressing Ctrl-C would, once the application is active.
class SignallingDelegate : public RecordingDelegate {
public:
    using RecordingDelegate::RecordingDelegate;

    // The base class records first, so didBecomeActive comes before what the signal sets off.
    // raise returns after the handler has run, so the runner has to have its handler in place by
    // now; the default action of SIGTERM would end the test process.
    void applicationDidBecomeActive(UIApplication* application) override {
        RecordingDelegate::applicationDidBecomeActive(application);
        std::raise(SIGTERM);
    }
};

class DeviceRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        // The home folder is not made here: the runs must start without it.
        root = fs::temp_directory_path() / ("device-runner-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bundle");
        foundation::RunLoop::main().resetForTesting();
        foundation::Log::clear();
        UIApplication::sharedApplication().resetForTesting();
        auto& registry = foundation::ClassRegistry<UIApplicationDelegate>::shared();
        // These factories and the hook capture the fixture, so TearDown has to clear them before
        // it is destroyed.
        registry.add("RecordingController", [this] { return std::make_shared<RecordingDelegate>(record); });
        registry.add("SignallingController", [this] { return std::make_shared<SignallingDelegate>(record); });
        DeviceRunner::setShutdownHook([this] { record->push_back("shutdown"); });
    }
    void TearDown() override {
        DeviceRunner::setShutdownHook(nullptr);
        foundation::ClassRegistry<UIApplicationDelegate>::shared().clearForTesting();
        UIApplication::sharedApplication().resetForTesting();
        foundation::RunLoop::main().resetForTesting();
        foundation::Clock::install(nullptr);
        fs::remove_all(root);
    }

    int run(std::vector<std::string> arguments, const char* delegateName) {
        // Inserted before a pointer is taken, as a vector that grows moves its strings. The list
        // is a copy held for the whole call, which keeps the pointers valid; argc leaves out the
        // closing null.
        arguments.insert(arguments.begin(), "gameclient");
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        return DeviceRunner::run(static_cast<int>(arguments.size()), argv.data(), nullptr, delegateName);
    }
    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is handed back.
        std::ofstream(root / name) << text;
        return (root / name).string();
    }
    static std::string read(const std::string& path) {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }

    fs::path root;
    std::shared_ptr<std::vector<std::string>> record = std::make_shared<std::vector<std::string>>();
};

TEST_F(DeviceRunnerTest, QuitFromTheControlFileStopsInTheApplicationsOrder) {
    std::string control = write("control.txt", "background\nforeground\nbogus\nquit");
    std::string log = (root / "client.log").string();
    int exitCode = run({"--bundle", (root / "bundle").string(), "--home", (root / "home").string(),
                        "--control", control, "--log", log},
                       "RecordingController");
    EXPECT_EQ(exitCode, 0);
    // quit comes while the application is active, so it first resigns and goes to the background
    // as if sent there, then terminates; the hook runs last.
    EXPECT_EQ(*record, (std::vector<std::string>{"didFinishLaunching", "didBecomeActive", "willResignActive",
                                                 "didEnterBackground", "willEnterForeground",
                                                 "didBecomeActive", "willResignActive", "didEnterBackground",
                                                 "willTerminate", "shutdown"}));
    EXPECT_EQ(UIApplication::sharedApplication().delegate(), nullptr) << "released before the process exits";
    EXPECT_NE(read(log).find("control: line 3: unknown command 'bogus'"), std::string::npos) << read(log);
}

TEST_F(DeviceRunnerTest, StopSignalStopsInTheApplicationsOrder) {
    int exitCode = run({"--bundle", (root / "bundle").string(), "--home", (root / "home").string()},
                       "SignallingController");
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(*record, (std::vector<std::string>{"didFinishLaunching", "didBecomeActive", "willResignActive",
                                                 "didEnterBackground", "willTerminate", "shutdown"}));
}

TEST_F(DeviceRunnerTest, RunsThatCantStartEndWithAnExitCode) {
    const std::string bundle = (root / "bundle").string();
    const std::string home = (root / "home").string();
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* delegateName;
        int exitCode;
    };
    // Exit code 1 is for a valid command line whose run can't start, 2 for a command line that
    // can't be read, 0 for help.
    const Case cases[] = {
        {"unknown delegate class", {"--bundle", bundle, "--home", home}, "NoSuchController", 1},
        {"no bundle folder",
         {"--bundle", (root / "missing").string(), "--home", home},
         "RecordingController",
         1},
        {"control file missing",
         {"--bundle", bundle, "--home", home, "--control", (root / "missing.txt").string()},
         "RecordingController",
         1},
        {"bad command line", {"--frames"}, "RecordingController", 2},
        {"help", {"--help"}, "RecordingController", 0},
    };
    for (const Case& c : cases) {
        record->clear();
        EXPECT_EQ(run(c.arguments, c.delegateName), c.exitCode) << c.name;
        EXPECT_EQ(UIApplication::sharedApplication().delegate(), nullptr) << c.name;
        EXPECT_TRUE(record->empty()) << c.name << ": never launched";
    }
}

}  // namespace
}  // namespace uikit
