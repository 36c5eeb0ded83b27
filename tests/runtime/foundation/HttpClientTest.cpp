#include "runtime/foundation/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "runtime/foundation/Clock.h"
#include "runtime/foundation/RunLoop.h"
#include "tests/support/MainLoopWaits.h"
#include "tests/support/Waits.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace foundation {
namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::install(&clock_);
        RunLoop::main().resetForTesting();
    }
    // Callbacks capture locals of the test by reference, and those are gone by now. Requests are
    // cancelled and the loop is reset before anything else can turn it, and the clock is removed
    // last.
    void TearDown() override {
        HttpClient::shared().cancelAll();
        RunLoop::main().resetForTesting();
        Clock::install(nullptr);
    }

    // Replies come from the worker thread: the loop is turned until the condition holds.
    static bool runUntil(const std::function<bool()>& condition) {
        return main_loop_waits::runMainLoopUntil(condition, 10.0);
    }

    // Real time: the worker hands a reply over by posting it; the loop is not turned.
    static bool waitForPostedReply() {
        return testsupport::waitUntil([] { return RunLoop::main().hasPostedWork(); },
                                      std::chrono::seconds(10));
    }

    static HttpClientRequest post(std::string url) {
        HttpClientRequest request;
        request.url = std::move(url);
        request.method = "POST";
        return request;
    }

    ManualClock clock_;
    testsupport::LoopbackHttpServer server;
};

TEST_F(HttpClientTest, RepliesOfAnyStatusArriveOnTheMainLoop) {
    server.reply("POST", "/busy", testsupport::HttpReply{500, {}, "later", {}});
    HttpClientRequest request = post(server.url("/busy?a=1"));
    request.headers = {{"User-Agent", "test-client"}};
    std::optional<HttpClientResponse> response;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id deliveredOn;
    HttpClient::shared().start(request, [&](const HttpClientResponse& r) {
        response = r;
        deliveredOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(waitForPostedReply());
    EXPECT_FALSE(response.has_value()) << "nothing runs until the main loop turns";
    ASSERT_TRUE(runUntil([&] { return response.has_value(); }));
    EXPECT_EQ(deliveredOn, mainThread);
    EXPECT_FALSE(response->failed()) << "a 500 is a reply, not a transfer failure";
    EXPECT_EQ(response->statusCode, 500);
    EXPECT_EQ(response->body, "later");
    const auto sent = server.requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/busy?a=1");
    EXPECT_EQ(sent.body, "");
    EXPECT_EQ(sent.header("User-Agent"), "test-client");
    EXPECT_EQ(sent.header("Content-Type"), std::nullopt);
    EXPECT_EQ(sent.header("Expect"), std::nullopt);
    EXPECT_EQ(HttpClient::shared().pendingCount(), 0u);
}

TEST_F(HttpClientTest, CancelledRequestsDeliverNothingEvenWhenTheReplyIsWaiting) {
    server.reply("POST", "/a", testsupport::HttpReply{200, {}, "x", {}});
    int delivered = 0;
    const auto id =
        HttpClient::shared().start(post(server.url("/a")), [&](const HttpClientResponse&) { ++delivered; });
    ASSERT_TRUE(waitForPostedReply());
    HttpClient::shared().cancel(id);
    HttpClient::shared().start(post(server.url("/a")), [&](const HttpClientResponse&) { delivered += 10; });
    ASSERT_TRUE(runUntil([&] { return delivered != 0; }));
    EXPECT_EQ(delivered, 10);
}

TEST_F(HttpClientTest, TransferFailuresCarryAnError) {
    server.reply("POST", "/moved", testsupport::HttpReply::redirect(server.url("/elsewhere")));
    server.reply("POST", "/cut", testsupport::HttpReply{200, {}, "0123456789", std::size_t{3}});
    // Held requests get no reply, which makes the 0.3 second limit run out. The refused case never
    // reaches this server, so its longer limit does not slow the test.
    server.holdRequests();
    struct Case {
        const char* name;
        std::string url;
        double timeout;
    };
    const Case cases[] = {
        {"refused", testsupport::LoopbackHttpServer::unreachableUrl("/x"), 5.0},
        {"timed out", server.url("/moved"), 0.3},
    };
    for (const auto& c : cases) {
        // The callback writes to this local by reference, so each round waits for its reply before
        // the variable goes out of scope.
        std::optional<HttpClientResponse> response;
        HttpClientRequest request = post(c.url);
        request.timeoutSeconds = c.timeout;
        HttpClient::shared().start(request, [&](const HttpClientResponse& r) { response = r; });
        ASSERT_TRUE(runUntil([&] { return response.has_value(); })) << c.name;
        EXPECT_TRUE(response->failed()) << c.name;
    }
    // Replies must flow again before the next two requests, which expect real answers from the
    // same server.
    server.releaseRequests();

    std::optional<HttpClientResponse> redirected;
    HttpClient::shared().start(post(server.url("/moved")),
                               [&](const HttpClientResponse& r) { redirected = r; });
    ASSERT_TRUE(runUntil([&] { return redirected.has_value(); }));
    EXPECT_EQ(redirected->statusCode, 302) << "a POST is not replayed elsewhere";

    std::optional<HttpClientResponse> cut;
    HttpClient::shared().start(post(server.url("/cut")), [&](const HttpClientResponse& r) { cut = r; });
    ASSERT_TRUE(runUntil([&] { return cut.has_value(); }));
    // The status alone would look like success, since the server was told to answer 200, so
    // callers have to ask failed() first.
    EXPECT_TRUE(cut->failed()) << "a dropped connection is no reply";
}

TEST_F(HttpClientTest, APostIsSentOnceWhenItsConnectionDiesUnanswered) {
    testsupport::HttpReply keptOpen{200, {}, "ok", {}};
    keptOpen.keepConnection = true;
    server.reply("GET", "/menu", keptOpen);
    testsupport::HttpReply dropped;
    dropped.dropConnection = true;
    server.reply("POST", "/register", dropped);

    auto send = [&](HttpClientRequest request) {
        std::optional<HttpClientResponse> response;
        HttpClient::shared().start(std::move(request), [&](const HttpClientResponse& r) { response = r; });
        EXPECT_TRUE(runUntil([&] { return response.has_value(); }));
        return response.value_or(HttpClientResponse{});
    };
    HttpClientRequest menu;
    menu.url = server.url("/menu");
    EXPECT_FALSE(send(menu).failed());
    EXPECT_FALSE(send(menu).failed());
    HttpClientRequest registration = post(server.url("/register"));
    registration.body = "seed=41";
    EXPECT_TRUE(send(registration).failed()) << "a connection closed before any reply is a failure";

    const auto sent = server.requests();
    ASSERT_EQ(sent.size(), 3u) << "the POST went out once";
    EXPECT_EQ(sent[1].connection, sent[0].connection) << "GETs keep sharing a connection";
    EXPECT_NE(sent[2].connection, sent[0].connection) << "a POST never rides a reused connection";
}

TEST_F(HttpClientTest, AReplyPastItsLimitFailsOnceWithoutItsBody) {
    testsupport::HttpReply endless;
    endless.endlessBody = true;
    server.reply("GET", "/endless", endless);
    testsupport::HttpReply declared = endless;
    declared.headers = {{"Content-Length", "1025"}};
    server.reply("GET", "/declared", declared);
    server.reply("GET", "/full", testsupport::HttpReply{200, {}, std::string(1024, 'a'), {}});
    struct Case {
        const char* name;
        std::string path;
        std::size_t maxReplyBytes;
        std::string error;
    };
    const Case cases[] = {
        {"endless, the API replies' limit", "/endless", HttpReplyLimits::apiReply,
         "the reply is larger than 4194304 bytes"},
        {"endless, a small limit", "/endless", 1024, "the reply is larger than 1024 bytes"},
        {"a declared length above the limit", "/declared", 1024, "the reply is larger than 1024 bytes"},
        {"a body as long as the limit", "/full", 1024, ""},
    };
    for (const Case& c : cases) {
        HttpClientRequest request;
        request.url = server.url(c.path);
        request.maxReplyBytes = c.maxReplyBytes;
        std::vector<HttpClientResponse> responses;
        HttpClient::shared().start(request, [&](const HttpClientResponse& r) { responses.push_back(r); });
        // Well before the request's minute of time-out: the limit ends the transfer.
        ASSERT_TRUE(runUntil([&] { return !responses.empty(); })) << c.name;
        RunLoop::main().runDue();
        ASSERT_EQ(responses.size(), 1u) << c.name;
        EXPECT_EQ(responses[0].error, c.error) << c.name;
        EXPECT_EQ(responses[0].body, c.error.empty() ? std::string(1024, 'a') : "") << c.name;
        EXPECT_EQ(HttpClient::shared().pendingCount(), 0u) << c.name;
    }
}

}  // namespace
}  // namespace foundation
