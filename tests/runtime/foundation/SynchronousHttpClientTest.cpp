#include "runtime/foundation/SynchronousHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/http/LoopbackHttpServer.h"

namespace {

using foundation::HttpClientRequest;
using foundation::SynchronousHttpClient;

HttpClientRequest get(std::string url, double timeoutSeconds) {
    HttpClientRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

TEST(SynchronousHttpClientTest, TheReplyIsThereWhenTheCallReturns) {
    testsupport::LoopbackHttpServer server;
    testsupport::HttpReply missing;
    missing.status = 404;
    missing.body = "gone";
    server.reply("GET", "/missing", missing);
    testsupport::HttpReply icon;
    // 0x89 is not valid as the start of UTF-8 text, so the body has to pass through as raw bytes.
    icon.body = std::string("\x89PNG", 4);
    server.reply("GET", "/icon.png", icon);

    const auto found = SynchronousHttpClient::send(get(server.url("/icon.png"), 5));
    EXPECT_FALSE(found.failed());
    EXPECT_EQ(found.statusCode, 200);
    EXPECT_EQ(found.body, std::string("\x89PNG", 4));

    const auto gone = SynchronousHttpClient::send(get(server.url("/missing"), 5));
    EXPECT_FALSE(gone.failed()) << "a status is a reply";
    EXPECT_EQ(gone.statusCode, 404);

    EXPECT_TRUE(
        SynchronousHttpClient::send(get(testsupport::LoopbackHttpServer::unreachableUrl("/x"), 5)).failed());
    EXPECT_TRUE(SynchronousHttpClient::send(get("file:///etc/passwd", 5)).failed()) << "http and https only";
}

TEST(SynchronousHttpClientTest, AHostThatNeverAnswersHoldsTheCallerForTheTimeOutOnly) {
    testsupport::LoopbackHttpServer server;
    // The server takes requests but leaves them unanswered, so only the client's own time limit
    // can end the call.
    server.holdRequests();
    // Zero is tried because some HTTP libraries, libcurl among them, read it as no limit.
    for (const double timeout : {0.3, 0.0}) {
        const auto started = std::chrono::steady_clock::now();
        const auto response = SynchronousHttpClient::send(get(server.url("/slow"), timeout));
        const double waited =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_TRUE(response.failed()) << timeout;
        EXPECT_TRUE(response.body.empty()) << timeout;
        // The extra second allows for a slow machine; with 0.3 the call must end before 1.3
        // seconds.
        EXPECT_LT(waited, timeout + 1.0) << "a time-out of 0 must not mean waiting for ever";
    }
}

TEST(SynchronousHttpClientTest, AnEndlessReplyFailsAtItsLimitNotAtTheTimeOut) {
    testsupport::LoopbackHttpServer server;
    testsupport::HttpReply endless;
    endless.endlessBody = true;
    server.reply("GET", "/icon.png", endless);
    for (const std::size_t limit : {foundation::HttpReplyLimits::apiReply, std::size_t{1024}}) {
        HttpClientRequest request = get(server.url("/icon.png"), 60);
        request.maxReplyBytes = limit;
        const auto started = std::chrono::steady_clock::now();
        const auto response = SynchronousHttpClient::send(request);
        const double waited =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(response.error, "the reply is larger than " + std::to_string(limit) + " bytes") << limit;
        EXPECT_TRUE(response.body.empty()) << limit;
        EXPECT_LT(waited, 10.0) << limit;
    }
}

}  // namespace
