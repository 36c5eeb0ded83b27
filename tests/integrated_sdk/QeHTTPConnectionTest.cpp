/*
 * Sends real requests through QeHTTPConnection to the fake signed API and checks how each one
 * ends. Asynchronous results reach a delegate that writes them down as text, while blocking
 * requests return the body or nothing. Most tests wait in real time for the network, but the
 * time-out test moves the main loop's clock by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "integrated_sdk/Products/QeHTTPConnection.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"
#include "tests/integrated_sdk/ChannelLayerFixture.h"

namespace {

// Puts both callbacks into one list, so a single comparison checks the kind of ending, its content
// and that nothing else came.
class RecordingConnectionDelegate : public QeHTTPConnectionDelegate {
public:
    void didFinishConnection(QeHTTPConnection&, const std::string& body) override {
        outcomes.push_back("body " + body);
    }
    void didFailConnection(QeHTTPConnection&, int code) override {
        outcomes.push_back("code " + std::to_string(code));
    }
    std::vector<std::string> outcomes;
};

class QeHTTPConnectionTest : public ChannelLayerFixture {
protected:
    static testsupport::HttpReply endlessReply() {
        testsupport::HttpReply reply;
        reply.endlessBody = true;
        return reply;
    }
};

TEST_F(QeHTTPConnectionTest, HowAConnectionEnds) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string url;
        std::string expected;
    };
    const std::string statistics = signedApi.baseUrl() + "?ac=stat";
    // The order matters: a reply set by one case stays for the next, so the case that expects the
    // canned reply has to come first. An empty body gives code -2, while a cut, oversized or
    // refused transfer gives -1.
    const Case cases[] = {
        {"body", [] {}, statistics, R"(body {"state":true})"},
        {"a 500 with a body is a body",
         [this] {
             testsupport::HttpReply reply;
             // An HTTP error status is not a failed connection: as long as there is a body, the
             // delegate gets it.
             reply.status = 500;
             reply.body = "oops";
             signedApi.setReply("stat", reply);
         },
         statistics, "body oops"},
        {"no body", [this] { signedApi.setReply("stat", testsupport::HttpReply{}); }, statistics, "code -2"},
        {"cut transfer", [this] { signedApi.dropConnection("stat"); }, statistics, "code -1"},
        {"endless body", [this] { signedApi.setReply("stat", endlessReply()); }, statistics, "code -1"},
        {"refused", [] {}, testsupport::LoopbackHttpServer::unreachableUrl("/platform_api/?ac=x"), "code -1"},
    };
    for (const Case& c : cases) {
        c.arrange();
        RecordingConnectionDelegate delegate;
        QeHTTPConnection::defaultHTTPConnection()->sendAsyncRequest(c.url, "GET", "", {}, &delegate);
        ASSERT_TRUE(runMainLoopUntil([&] { return !delegate.outcomes.empty(); })) << c.name;
        // Gives a second, unwanted callback the chance to arrive before the list is compared.
        drainMainLoop();
        EXPECT_EQ(delegate.outcomes, std::vector<std::string>{c.expected}) << c.name;
    }
}

TEST_F(QeHTTPConnectionTest, AUrlThatCannotBeMadeFailsAtOnce) {
    RecordingConnectionDelegate delegate;
    QeHTTPConnection::defaultHTTPConnection()->sendAsyncRequest("no scheme at all", "GET", "", {}, &delegate);
    // No main loop runs in between, so the failure has to be reported from within sendAsyncRequest
    // itself.
    EXPECT_EQ(delegate.outcomes, std::vector<std::string>{"code -1"});
    EXPECT_FALSE(QeHTTPConnection::sendSyncRequest("", "POST", "", 1.0));
}

TEST_F(QeHTTPConnectionTest, ABlockingRequestGetsTheBodyOrNothing) {
    const std::string statistics = signedApi.baseUrl() + "?ac=stat";
    EXPECT_EQ(QeHTTPConnection::sendSyncRequest(statistics, "POST", "", 5.0), R"({"state":true})");

    signedApi.setReply("stat", endlessReply());
    const auto started = std::chrono::steady_clock::now();
    // The 60 second time-out is far above the 10 seconds allowed below, so only the size limit of
    // 4194304 bytes (4 MiB) can end the request in time.
    EXPECT_EQ(QeHTTPConnection::sendSyncRequest(statistics, "POST", "", 60.0), std::nullopt);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 10.0)
        << "the API replies' limit ends an endless body, not the time-out";
    EXPECT_TRUE(foundation::Log::contains(
        "QeHTTPConnection: the blocking request was given up: the reply is larger than 4194304 bytes"));
}

TEST_F(QeHTTPConnectionTest, AHeldReplyTimesOutOnTheWrappersClockAndIsCancelled) {
    // The server takes the request but does not reply, so only the client's clock can end it.
    signedApi.http().holdRequests();
    RecordingConnectionDelegate delegate;
    {
        auto connection = QeHTTPConnection::defaultHTTPConnection();
        connection->setDefaultTimeout(0);
        EXPECT_EQ(connection->defaultTimeout(), 30.0) << "a time-out of 0 is ignored";
        connection->setDefaultTimeout(2.0);
        // The local handle goes away right after this, so the request and its time-out must carry
        // on without the caller holding the connection.
        connection->sendAsyncRequest(signedApi.baseUrl() + "?ac=stat", "GET", "", {}, &delegate);
    }
    // Makes sure the request has really reached the server before the clock moves.
    ASSERT_TRUE(signedApi.http().waitForRequests(1));
    // 1.9 seconds is just short of the time-out of 2.0; the 0.1 below reaches it exactly.
    foundation::RunLoop::main().advanceBy(1.9);
    EXPECT_TRUE(delegate.outcomes.empty());
    foundation::RunLoop::main().advanceBy(0.1);
    EXPECT_EQ(delegate.outcomes, std::vector<std::string>{"code -1"});
    EXPECT_EQ(foundation::HttpClient::shared().pendingCount(), 0u);
    // Lets the late reply go only after the time-out, to show that the delegate does not hear of
    // it.
    signedApi.http().releaseRequests();
    drainMainLoop();
    EXPECT_EQ(delegate.outcomes.size(), 1u) << "nothing comes after the time-out";
}

}  // namespace
