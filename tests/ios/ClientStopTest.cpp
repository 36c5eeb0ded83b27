#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "LuaInterrupt.h"
#include "tests/ios/ClientProcess.h"

namespace {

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

// The real client process, each script on a bundle of its own.
class ClientStopTest : public ::testing::Test {
protected:
    void start(const std::string& mainScript, const std::vector<std::string>& options = {}) {
        client.setMainScript(mainScript);
        ASSERT_TRUE(client.start(options));
    }
    std::string log() const { return client.log(); }
    bool waitForLog(const std::string& text) const { return client.waitForLog(text); }
    int waitForExit(std::chrono::seconds bound) { return client.waitForExit(bound); }

    ClientProcess client{GAMECLIENT_BINARY};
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
            client.signal(c.signal);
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
    client.signal(SIGTERM);
    ASSERT_TRUE(waitForLog("stuck: in socketDisconnect")) << log();
    client.signal(SIGTERM);
    const int status = waitForExit(std::chrono::seconds(20));
    ASSERT_NE(status, -1) << "still running\n" << log();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << log();
}

}  // namespace
