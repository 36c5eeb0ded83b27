#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/ios/roads/RoadTest.h"

namespace {

using std::chrono::steady_clock;

// The game asks for a payment once logged in, and its stop calls show in the log.
constexpr const char* kPayingGame = R"(
CCNotificationCenter:sharedNotificationCenter():registerScriptObserver(nil, function(name)
    print("road: stopping: " .. name)
end, "APP_ENTER_BACKGROUND")
function socketDisconnect() print("road: stopping: socketDisconnect") end
road.start(function()
    road.call("SDKGameManager", "showPaySDK", { amount = 6, roleId = "r1", serverId = "3", serverName = "S3",
        roleName = "Ann" })
end)
)";

// The channel's order is asked for synchronously, on the main thread, up to the order's time-out
// (30 s): a server that holds its answer holds the whole client.
class StopRoadTest : public RoadTest {
protected:
    void waitForHeldOrder(std::size_t ordersBefore) {
        if (!client().drainUntil([&] { return signedApi.callsFor("make_order").size() != ordersBefore; })) {
            stalled("the channel's order was never asked for");
        }
    }

    bool logged(const std::string& text) {
        for (const std::string& line : client().log()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(StopRoadTest, AStopWhileTheOrderIsHeldCutsItShortAndStopsInOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int signal;
        // From the signal, or from the start for --seconds: the stop's grace of a second, the
        // orderly stop and a margin for a loaded machine, far below the order's time-out.
        std::chrono::seconds bound;
    };
    const Case cases[] = {
        {"SIGTERM", {}, SIGTERM, std::chrono::seconds(5)},
        {"SIGINT", {}, SIGINT, std::chrono::seconds(5)},
        {"--seconds", {"--seconds", "8"}, 0, std::chrono::seconds(12)},
    };
    signedApi.holdReplies("make_order");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wipeHome();
        const std::size_t ordersBefore = signedApi.callsFor("make_order").size();
        const auto started = steady_clock::now();
        start(kPayingGame, c.options);
        logInThroughTheLoginScreen("demo_user", "secret1");
        waitForHeldOrder(ordersBefore);
        const auto stopAsked = steady_clock::now();
        const int exitCode = client().stopWith(c.signal);
        const auto took = steady_clock::now() - (c.signal != 0 ? stopAsked : started);
        EXPECT_EQ(exitCode, 0) << client().tail();
        EXPECT_LT(took, c.bound) << client().tail();
        EXPECT_TRUE(logged("gameclient: a transfer the main thread waited on was cut short to stop"))
            << client().tail();
        EXPECT_TRUE(logged("road: stopping: APP_ENTER_BACKGROUND")) << "the orderly stop\n"
                                                                    << client().tail();
        EXPECT_TRUE(logged("road: stopping: socketDisconnect")) << "the orderly stop\n" << client().tail();
    }
}

}  // namespace
