#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LuaInterrupt.h"
#include "tests/support/Waits.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Every script here prints a line once it is stuck (or, when healthy, at its first frame), and
// its stop calls show in the log.
constexpr const char* kStopCalls = R"(
CCNotificationCenter:sharedNotificationCenter():registerScriptObserver(nil, function(name)
    print("stuck: " .. name)
end, "APP_ENTER_BACKGROUND")
function socketDisconnect() print("stuck: socketDisconnect") end
)";

constexpr const char* kFrameHandlerLoopsForever = R"(
CCDirector:sharedDirector():runWithScene(CCScene:create())
CCDirector:sharedDirector():getScheduler():scheduleScriptFunc(function()
    print("stuck: in the frame handler")
    while true do pcall(function() end) end
end, 0, false)
)";

// A coroutine has a hook of its own; this one was made long before any stop.
constexpr const char* kCoroutineLoopsForever = R"(
CCDirector:sharedDirector():runWithScene(CCScene:create())
local looper = coroutine.create(function()
    print("stuck: in the frame handler")
    while true do pcall(function() end) end
end)
CCDirector:sharedDirector():getScheduler():scheduleScriptFunc(function()
    coroutine.resume(looper)
end, 0, false)
)";

constexpr const char* kFrameHandlerReturns = R"(
CCDirector:sharedDirector():runWithScene(CCScene:create())
local frames = 0
CCDirector:sharedDirector():getScheduler():scheduleScriptFunc(function()
    frames = frames + 1
    if frames == 1 then print("stuck: in the frame handler") end
end, 0, false)
)";

constexpr const char* kStopCallLoopsForever = R"(
function socketDisconnect()
    print("stuck: in socketDisconnect")
    while true do end
end
print("stuck: launched")
)";

// The real client process on a bundle of its own, its log read back as it runs.
class ClientStopTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ =
            fs::temp_directory_path() / ("client-stop-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(root_);
        const fs::path sourceBundle = fs::path(std::getenv("GAMECLIENT_SOURCE_DIR")) / "bundle";
        fs::create_directories(root_ / "bundle" / "scripts");
        fs::copy_file(sourceBundle / "Info.plist", root_ / "bundle" / "Info.plist");
        fs::copy_file(sourceBundle / "QelChannel.plist", root_ / "bundle" / "QelChannel.plist");
    }
    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        fs::remove_all(root_);
        fs::remove_all(root_.string() + ".keychain");
    }

    void start(const std::string& mainScript, std::vector<std::string> options = {}) {
        std::ofstream(root_ / "bundle" / "scripts" / "main.lua") << mainScript;
        fs::remove(logPath());  // a line of an earlier run is no sign of this one
        std::vector<std::string> arguments = {
            GAMECLIENT_BINARY, "--bundle", (root_ / "bundle").string(), "--home", (root_ / "home").string(),
            "--log",           logPath()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ASSERT_EQ(::posix_spawn(&pid_, GAMECLIENT_BINARY, nullptr, nullptr, argv.data(), environ), 0);
    }

    std::string log() const {
        std::ifstream in(logPath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool waitForLog(const std::string& text) const {
        return testsupport::waitUntil([&] { return log().find(text) != std::string::npos; },
                                      std::chrono::seconds(60), std::chrono::milliseconds(20));
    }

    // The process's wait status, or -1 when it was still running after the bound (it is
    // killed then).
    int waitForExit(std::chrono::seconds bound) {
        int status = -1;
        testsupport::waitUntil(
            [&] {
                int ended = 0;
                if (::waitpid(pid_, &ended, WNOHANG) != pid_) {
                    return false;
                }
                pid_ = -1;
                status = ended;
                return true;
            },
            bound, std::chrono::milliseconds(20));
        return status;
    }

    std::string logPath() const { return (root_ / "client.log").string(); }

    fs::path root_;
    pid_t pid_ = -1;
};

TEST_F(ClientStopTest, AFrameHandlerStuckInALoopStillStopsInOrder) {
    struct Case {
        const char* name;
        const char* frameHandler;
        std::vector<std::string> options;
        int signal;
        bool interrupted;
    };
    const Case cases[] = {
        {"SIGTERM", kFrameHandlerLoopsForever, {}, SIGTERM, true},
        {"SIGINT", kFrameHandlerLoopsForever, {}, SIGINT, true},
        {"--seconds", kFrameHandlerLoopsForever, {"--seconds", "2"}, 0, true},
        {"SIGTERM to a coroutine", kCoroutineLoopsForever, {}, SIGTERM, true},
        {"SIGTERM to a healthy frame handler", kFrameHandlerReturns, {}, SIGTERM, false},
    };
    for (const Case& c : cases) {
        start(std::string(kStopCalls) + c.frameHandler, c.options);
        ASSERT_TRUE(waitForLog("stuck: in the frame handler")) << c.name << "\n" << log();
        if (c.signal != 0) {
            ::kill(pid_, c.signal);
        }
        const int status = waitForExit(std::chrono::seconds(20));
        ASSERT_NE(status, -1) << c.name << ": still running\n" << log();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << " status " << status << "\n"
                                                                   << log();
        const std::string text = log();
        EXPECT_EQ(text.find("gameclient: a running script was interrupted to stop") != std::string::npos,
                  c.interrupted)
            << c.name << "\n"
            << text;
        EXPECT_EQ(text.find(cocos2d::LuaInterrupt::kErrorText) != std::string::npos, c.interrupted) << c.name;
        EXPECT_NE(text.find("stuck: APP_ENTER_BACKGROUND"), std::string::npos)
            << c.name << ": the orderly stop";
        EXPECT_NE(text.find("stuck: socketDisconnect"), std::string::npos) << c.name << ": the orderly stop";
    }
}

TEST_F(ClientStopTest, ASecondSignalEndsTheProcessAtOnce) {
    start(kStopCallLoopsForever);
    ASSERT_TRUE(waitForLog("stuck: launched")) << log();
    // The first signal starts the orderly stop, whose socketDisconnect never returns.
    ::kill(pid_, SIGTERM);
    ASSERT_TRUE(waitForLog("stuck: in socketDisconnect")) << log();
    ::kill(pid_, SIGTERM);
    const int status = waitForExit(std::chrono::seconds(20));
    ASSERT_NE(status, -1) << "still running\n" << log();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << log();
}

}  // namespace
