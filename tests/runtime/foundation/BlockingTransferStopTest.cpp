/*
 * Checks that a stop requested from a signal handler ends blocking HTTP transfers, and when
 * transfers may run again. A loopback server holds or answers the requests, and its count shows
 * which ones connected. The stop is state of the whole process, so the fixture resets it around
 * each test and puts the earlier SIGUSR1 handler back.
 */
#include "runtime/foundation/BlockingTransferStop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "runtime/foundation/SynchronousHttpClient.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace {

using foundation::BlockingTransferStop;
using foundation::SynchronousHttpClient;
using std::chrono::steady_clock;

// Stands in for the runner's alarm handler.
extern "C" void requestTheStop(int) {
    // This runs inside a signal handler, so request() may do only async-signal-safe work.
    BlockingTransferStop::request();
}

foundation::HttpClientResponse get(const std::string& url) {
    foundation::HttpClientRequest request;
    request.url = url;
    // The timeout is far above the tenth of a second allowed below, so it cannot be what ends a
    // held transfer.
    request.timeoutSeconds = 30;
    return SynchronousHttpClient::send(request);
}

class BlockingTransferStopTest : public ::testing::Test {
protected:
    void SetUp() override {
        BlockingTransferStop::reset();
        struct sigaction action {};
        action.sa_handler = requestTheStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGUSR1, &action, &previous_);
    }
    void TearDown() override {
        sigaction(SIGUSR1, &previous_, nullptr);
        BlockingTransferStop::reset();
    }

    testsupport::LoopbackHttpServer server;

private:
    struct sigaction previous_ {};
};

TEST_F(BlockingTransferStopTest,
       ASignalOnAnotherThreadCutsAHeldTransferShortAndLaterOnesFailBeforeTheyConnect) {
    server.holdRequests();
    steady_clock::time_point signalled;
    // The handler runs on the thread that raises the signal: the waiting thread's poll is not
    // interrupted by it, only woken through the pipe.
    std::thread signaller([&] {
        // The signal waits until the request has reached the server. Raised earlier, it would test
        // a refusal before connecting and not the cutting of a running transfer.
        if (server.waitForRequests(1)) {
            signalled = steady_clock::now();
            std::raise(SIGUSR1);
        }
    });
    const auto held = get(server.url("/order"));
    const double waited = std::chrono::duration<double>(steady_clock::now() - signalled).count();
    signaller.join();
    EXPECT_TRUE(held.failed());
    // Left to itself, libcurl looks again a fifth of a second on; the pipe wakes it at once.
    EXPECT_LT(waited, 0.1) << "woken by the pipe, not at libcurl's next look";
    EXPECT_TRUE(BlockingTransferStop::cutATransfer());

    EXPECT_TRUE(get(server.url("/order")).failed());
    EXPECT_EQ(server.requestCount(), 1u) << "a transfer started while the stop stands never connects";
}

TEST_F(BlockingTransferStopTest, TheOrderlyStopsTransfersRunToTheirEndAndANewRunTakesRequestsAgain) {
    testsupport::HttpReply bye;
    bye.body = "bye";
    server.reply("GET", "/bye", bye);
    BlockingTransferStop::request();
    EXPECT_TRUE(get(server.url("/bye")).failed());

    // From here the stop no longer applies, and the request() that follows must not bring it back;
    // only reset() makes requests count again.
    BlockingTransferStop::clearForOrderlyStop();
    BlockingTransferStop::request();  // an alarm that comes late
    const auto orderly = get(server.url("/bye"));
    EXPECT_FALSE(orderly.failed()) << orderly.error;
    EXPECT_EQ(orderly.body, "bye");
    // This still refers to the transfer refused before the orderly stop, since the one after it
    // succeeded.
    EXPECT_TRUE(BlockingTransferStop::cutATransfer()) << "the cut is remembered until the next run";

    BlockingTransferStop::reset();
    EXPECT_FALSE(BlockingTransferStop::cutATransfer());
    EXPECT_FALSE(get(server.url("/bye")).failed());
    BlockingTransferStop::request();
    EXPECT_TRUE(get(server.url("/bye")).failed()) << "a new run takes requests again";
}

}  // namespace
