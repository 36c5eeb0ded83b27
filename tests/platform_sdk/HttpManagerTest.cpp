/*
 * Exercises HttpManager over real local HTTP against a fake platform server, covering encrypted
 * requests, configuration requests and reports. Encrypted requests answer through an HttpDelegate,
 * recorded here as a list of Reply values, while the other two kinds answer through a block passed
 * with the call. Replies are delivered on the main loop, so a test has to run that loop before it
 * can see one, and drains it before claiming that nothing came. Server holds, raw replies and the
 * link state are used to bring about failures, timeouts and cancellations at a known moment.
 */
#include "platform_sdk/Class/API/HttpManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/Json.h"
#include "runtime/foundation/Log.h"
#include "runtime/services/AdvertisingIdentifier.h"
#include "runtime/services/CTTelephonyNetworkInfo.h"
#include "runtime/services/HostReachability.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIScreen.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform/FakePlatformApiServer.h"

namespace {

constexpr const char* deviceId = "00000000-0000-0000-0000-000000000000";

// One delegate callback flattened into a value: kind says which callback it was, message is filled
// for Failure and payload for the other two.
struct Reply {
    enum Kind { Data, Failure, ResponseData } kind;
    std::string message;
    foundation::Value payload;
    int type;
};

// Writes down the callbacks in the order they arrive and drops the identifiers, which the tests
// don't need.
class RecordingHttpDelegate : public HttpDelegate {
public:
    void httpRequestDataDidRequestWithData(const HttpRequestIdentifier&, const foundation::Value& data,
                                           int type, const QNullableText&) override {
        replies.push_back({Reply::Data, "", data, type});
    }
    void httpRequestDidFailedWithMessage(const HttpRequestIdentifier&, const std::string& message, int type,
                                         const HttpRequestIdentifier&) override {
        replies.push_back({Reply::Failure, message, {}, type});
    }
    void httpRequestDataDidRequestWithResponseData(const HttpRequestIdentifier&,
                                                   const foundation::Value& response, int type,
                                                   const QNullableText&) override {
        replies.push_back({Reply::ResponseData, "", response, type});
    }
    std::vector<Reply> replies;
};

class HttpManagerTest : public PlatformFixture {
protected:
    // The channel and game ids equal those the server was built with; the server compares the
    // decrypted k parameter with them, so they must change together. The timeout is set here for
    // all tests, and the timeout test shortens it.
    void SetUp() override {
        PlatformFixture::SetUp();
        installApiRoot(server.apiRootUrl());
        services::ASIdentifierManager::sharedManager().setAdvertisingIdentifierForTesting(deviceId);
        QGameData::shareInstance().fromId = std::string("1001");
        QGameData::shareInstance().gameId = "2002";
        HttpManager::getInstance().setRequestTimeoutForTesting(5.0);
    }

    // Null means the manager refused the request and sent nothing, in which case the delegate
    // hears nothing either.
    std::shared_ptr<HttpRequestIdentifier> send(int type, const QNullableText& value) {
        return HttpManager::getInstance().requestWithParaValue(value, delegate, type);
    }

    // Sends and waits for the one reply.
    Reply sendAndWait(int type, const QNullableText& value) {
        // Old replies would end the wait below at once and be returned as the new one.
        delegate->replies.clear();
        EXPECT_NE(send(type, value), nullptr);
        EXPECT_TRUE(runMainLoopUntil([this] { return !delegate->replies.empty(); }))
            << "no reply to type " << type;
        return delegate->replies.empty() ? Reply{Reply::Failure, "none", {}, -1} : delegate->replies.back();
    }

    testsupport::FakePlatformApiServer server{"1001", "2002"};
    std::shared_ptr<RecordingHttpDelegate> delegate = std::make_shared<RecordingHttpDelegate>();
};

// Follows one login request in detail. What the server lists as value is what it decrypted, so a
// match means both sides derived the same cipher.
TEST_F(HttpManagerTest, EncryptedRequestCarriesItsValueUnderTheSessionCipher) {
    const Reply reply = sendAndWait(0, std::string("demo_user|secret1"));
    ASSERT_EQ(reply.kind, Reply::Data);
    EXPECT_EQ(reply.payload["old_uid"], foundation::Value("1001"));
    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 1u);
    const auto& call = calls[0];
    EXPECT_EQ(call.type, 0);
    EXPECT_TRUE(call.keyValid) << "k decrypts to fromId|gameId";
    EXPECT_EQ(call.value, "demo_user|secret1");
    EXPECT_TRUE(call.deviceIdentifierValid);
    // A POST with an empty body: all parameters travel in the query.
    EXPECT_EQ(call.request.method, "POST");
    EXPECT_EQ(call.request.body, "");
    EXPECT_EQ(call.request.header("Content-type"), "application/json");
    EXPECT_EQ(call.request.header("User-Agent"), "qeltest-client/iPhone");
    EXPECT_EQ(call.query.at("sdk"), "yi");
    EXPECT_EQ(call.query.at("version"), "3.5");
    EXPECT_EQ(call.query.at("idfa"), deviceId);
    // rfind with position 0 can match only at the start, which makes this a prefix check; the
    // encrypted value after it changes from run to run.
    EXPECT_EQ(call.request.target.rfind("/api.php?ct=user&ac=init_login&u=", 0), 0u) << call.request.target;
    // An answered request takes itself out of the registry.
    EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), 0u);
}

TEST_F(HttpManagerTest, EveryRequestTypeReachesItsRouteWithItsValue) {
    struct Case {
        int type;
        QNullableText value;
        const char* parameter;
    };
    // Covers the encrypted types, with the query parameter that holds the value. Types 14 and 15
    // are missing because they are reports and use another path. Types 7, 8 and 11 send the same
    // five fields and differ in the fourth: 1, 2 and 0.
    const Case cases[] = {
        {0, "n|p", "u"},
        {1, std::nullopt, "u"},
        {2, "7", "id"},
        {3, "", ""},
        {4, "", ""},
        {5, "u|n|o|p", "u"},
        {6, "n", "u"},
        {7, "n|1391|c|1|t", "u"},
        {8, "n|1391|c|2|t", "u"},
        {9, "q", "u"},
        {10, "n|p", "u"},
        {11, "n|1391|c|0|t", "u"},
        {12, "n|1391|0", "u"},
        {13, "u|p", "u"},
        {16, "1|2|3|4|5|6|7|8|9", "p"},
        {17, "o", "p"},
        {18, "o", "p"},
        {19, "c", "p"},
        {20, "c", "p"},
        {21, "c", "p"},
        {22, "o", "p"},
    };
    for (const auto& c : cases) {
        // Drops the requests of earlier cases, so the last call belongs to this one.
        server.http().clearRequests();
        const Reply reply = sendAndWait(c.type, c.value);
        EXPECT_EQ(reply.kind, Reply::Data) << "type " << c.type;
        EXPECT_EQ(reply.type, c.type);
        const auto calls = server.calls();
        ASSERT_FALSE(calls.empty());
        const auto& call = calls.back();
        EXPECT_EQ(call.type, c.type) << "routed by the server";
        EXPECT_TRUE(call.keyValid) << "type " << c.type;
        EXPECT_TRUE(call.query.count(c.parameter)) << "type " << c.type << " parameter " << c.parameter;
        // A null value has no text of its own, so both sides are compared in the form describe()
        // gives it.
        EXPECT_EQ(call.value, describe(c.value)) << "type " << c.type;
    }
    EXPECT_EQ(send(14, std::string("x")), nullptr) << "reports have no encrypted form";
    EXPECT_EQ(send(23, std::string("x")), nullptr);
    // The refused numbers include one just above the table's range and one below zero.
    EXPECT_EQ(send(-1, std::string("x")), nullptr);
}

// The value, channel and game are identical in both requests, so the differing u and k can come
// from nothing but the seed in s.
TEST_F(HttpManagerTest, EachRequestHasItsOwnSeed) {
    sendAndWait(0, std::string("same"));
    sendAndWait(0, std::string("same"));
    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].query.at("s"), calls[1].query.at("s"));
    EXPECT_NE(calls[0].query.at("u"), calls[1].query.at("u"));
    EXPECT_NE(calls[0].query.at("k"), calls[1].query.at("k"));
}

// Sends the same request again and again while the server's answer and the link state change.
// Success needs status 200 and a code of 0; everything else ends as a failure with exactly one
// text chosen for the user.
TEST_F(HttpManagerTest, RepliesAreClassifiedByStatusBodyAndCode) {
    using testsupport::HttpReply;
    struct Case {
        const char* name;
        HttpReply reply;
        bool online;
        Reply::Kind kind;
        std::string message;
    };
    const auto json = [](int status, const char* body) { return HttpReply{status, {}, body, {}}; };
    // Code 0 may be a number or the text "0", but "0x" is no zero although it starts like one. For
    // a failure the message inside data is used when there is one, as with "busy" under status
    // 500, and the generic text otherwise. Being offline takes precedence: the same body that
    // yields "X" online yields the offline text. A 201 fails even with code 0, because 200 is the
    // one accepted status.
    const Case cases[] = {
        {"code 0", json(200, R"({"code":0,"data":{"x":1}})"), true, Reply::Data, ""},
        {"code text 0", json(200, R"({"code":"0","data":{"x":1}})"), true, Reply::Data, ""},
        {"code 1 online", json(200, R"({"code":1,"data":{"message":"X"}})"), true, Reply::Failure, "X"},
        {"code 1 offline", json(200, R"({"code":1,"data":{"message":"X"}})"), false, Reply::Failure,
         HttpManager::offlineMessage},
        {"missing code", json(200, R"({"data":{"message":"X"}})"), true, Reply::Failure, "X"},
        {"code text abc", json(200, R"({"code":"abc","data":{"message":"X"}})"), true, Reply::Failure, "X"},
        {"code text 0x", json(200, R"({"code":"0x","data":{}})"), true, Reply::Failure,
         HttpManager::genericFailureMessage},
        {"array top level", json(200, R"([0])"), true, Reply::Failure, HttpManager::genericFailureMessage},
        {"data not an object", json(200, R"({"code":2,"data":"oops"})"), true, Reply::Failure,
         HttpManager::genericFailureMessage},
        {"not json", json(200, "<html>"), true, Reply::Failure, HttpManager::jsonParseErrorMessage},
        {"500 with json", json(500, R"({"code":0,"data":{"message":"busy"}})"), true, Reply::Failure, "busy"},
        {"500 empty online", json(500, ""), true, Reply::Failure, HttpManager::genericFailureMessage},
        {"500 empty offline", json(500, ""), false, Reply::Failure, HttpManager::offlineMessage},
        {"201 counts as failure", json(201, R"({"code":0,"data":{"message":"m"}})"), true, Reply::Failure,
         "m"},
        {"dropped connection", HttpReply{200, {}, R"({"code":0})", std::size_t{0}}, true, Reply::Failure,
         HttpManager::genericFailureMessage},
    };
    for (const auto& c : cases) {
        server.setRawReply(0, c.reply);
        // Set in both directions for each case, so an offline case doesn't affect the next.
        services::HostReachability::shared().setLinkForTesting(c.online ? services::NetworkLink::WiFi
                                                                        : services::NetworkLink::None);
        const Reply reply = sendAndWait(0, std::string("n|p"));
        EXPECT_EQ(reply.kind, c.kind) << c.name;
        EXPECT_EQ(reply.message, c.message) << c.name;
        if (c.kind == Reply::Data) {
            // The payload is the content of data and not the whole reply, which is why "x" is
            // found at its top level.
            EXPECT_EQ(reply.payload["x"], foundation::Value(1)) << c.name;
        }
    }
}

// Covers a connection that is refused and one that is accepted but not answered in time. Both end
// in the same text as other network failures.
TEST_F(HttpManagerTest, RefusedAndTimedOutRequestsFailWithTheNetworkText) {
    QelPlatformSettings settings = testSettings();
    settings.apiRootUrl = testsupport::LoopbackHttpServer::unreachableUrl("/api.php");
    // The local settings are a separate copy, so a change counts only once it is installed.
    QelPlatformSettings::install(settings);
    EXPECT_EQ(sendAndWait(0, std::string("n|p")).message, HttpManager::genericFailureMessage) << "refused";

    settings.apiRootUrl = server.apiRootUrl();
    QelPlatformSettings::install(settings);
    // Short enough to expire while the server holds the request, and well below the 5 seconds
    // SetUp gave.
    HttpManager::getInstance().setRequestTimeoutForTesting(0.3);
    server.http().holdRequests();
    EXPECT_EQ(sendAndWait(0, std::string("n|p")).message, HttpManager::genericFailureMessage) << "timed out";
    // Lets the server finish the request it was still holding after the client had given up.
    server.http().releaseRequests();
}

// Three requests are in flight when they lose their listener in three ways: one is cancelled by
// identifier, one through its delegate, and the delegate of the third is destroyed.
TEST_F(HttpManagerTest, CancelledRequestsAndGoneDelegatesHearNothing) {
    // Without the hold, replies could arrive before the cancellations and the test would depend on
    // timing.
    server.http().holdRequests();
    const auto first = send(0, std::string("a|b"));
    const auto second = send(1, std::nullopt);
    auto shortLived = std::make_shared<RecordingHttpDelegate>();
    HttpManager::getInstance().requestWithParaValue(std::string("c|d"), shortLived, 0);
    // Waits until all three have really left the client, so the cancellations meet running
    // transfers.
    ASSERT_TRUE(server.http().waitForRequests(3)) << "held at the server";
    EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), 3u);

    HttpManager::getInstance().cancelRequestForRequestIdentifier(*first);
    // The first request is already gone, so this removes the second. The count goes from 3 to 1,
    // and the one left belongs to shortLived.
    HttpManager::getInstance().cancelRequestsForHttpDelegate(delegate.get());
    EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), 1u);
    EXPECT_EQ(second->httpDelegate(), nullptr) << "an unregistered request forgets its delegate";
    // The test gives up its pointer while the request is still registered. The request must not
    // keep the delegate alive or call it afterwards.
    shortLived.reset();
    server.http().releaseRequests();

    // The third request was not cancelled, so it completes normally and leaves the registry even
    // with nobody to tell.
    EXPECT_TRUE(runMainLoopUntil([] { return HttpManager::getInstance().registeredRequestCount() == 0; }));
    EXPECT_TRUE(runMainLoopUntil([] { return foundation::HttpClient::shared().pendingCount() == 0; }));
    // Callbacks may still be queued after the transfers end; running them first makes the empty
    // list below mean something.
    drainMainLoop();
    EXPECT_TRUE(delegate->replies.empty());
}

// Configuration requests go to addresses the platform supplied in its init reply, so the same call
// fails before that reply is stored and works after it.
TEST_F(HttpManagerTest, ConfigurationUrlsAppendEncodedParameters) {
    std::vector<foundation::HttpClientResponse> responses;
    const auto record = [&responses](const foundation::HttpClientResponse& response) {
        responses.push_back(response);
    };
    HttpManager::sendRequestWithType(25, foundation::Dictionary{{"uid", "1001"}}, record);
    // The failure comes through the block too, so a caller has one place to handle it.
    ASSERT_TRUE(runMainLoopUntil([&] { return responses.size() == 1; }));
    EXPECT_TRUE(responses[0].failed()) << "no URL before the init reply";
    EXPECT_TRUE(foundation::Log::contains("地址为空"));

    // The canned answer for type 1 is the init reply, whose config part holds the addresses.
    const auto init = server.cannedData(1);
    QGameData::shareInstance().storeConfigurationAfterNotice(init["config"]);
    HttpManager::sendRequestWithType(25, foundation::Dictionary{{"uid", "1001"}, {"p", "a&b=c#d"}}, record);
    ASSERT_TRUE(runMainLoopUntil([&] { return responses.size() == 2; }));
    EXPECT_FALSE(responses[1].failed());
    EXPECT_EQ(responses[1].statusCode, 200);
    const auto requests = server.http().requests();
    // One request for two calls: the first, without an address, never reached the server.
    ASSERT_EQ(requests.size(), 1u);
    // The stored address already has a query, so the new parameters are joined with "&". The
    // characters "&", "=" and "#" in the value become %26, %3D and %23.
    EXPECT_EQ(requests[0].target, "/libao?a=1&uid=1001&p=a%26b%3Dc%23d") << "a value can't add parameters";
    EXPECT_EQ(requests[0].header("Content-type"), std::nullopt) << "no headers of its own";
}

// Two configuration requests are held and one is cancelled; the second shows that the cancellation
// affects nothing but its target.
TEST_F(HttpManagerTest, ACancelledConfigurationRequestNeverCompletes) {
    QGameData::shareInstance().storeConfigurationAfterNotice(server.cannedData(1)["config"]);
    std::vector<int> completed;
    // Makes a block that remembers its number, so the list shows which request completed and not
    // merely how many.
    const auto recordAs = [&completed](int which) {
        return [&completed, which](const foundation::HttpClientResponse&) { completed.push_back(which); };
    };
    server.http().holdRequests();
    const auto cancelled =
        HttpManager::sendRequestWithType(25, foundation::Dictionary{{"p", "1"}}, recordAs(1));
    const auto kept = HttpManager::sendRequestWithType(26, foundation::Dictionary{{"p", "1"}}, recordAs(2));
    ASSERT_NE(cancelled, nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(cancelled->requestType(), 25);
    // Both must have reached the server before one is cancelled, or the cancellation might hit a
    // request that never started.
    ASSERT_TRUE(server.http().waitForRequests(2));
    EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), 2u);

    HttpManager::getInstance().cancelRequestForRequestIdentifier(*cancelled);
    EXPECT_EQ(foundation::HttpClient::shared().pendingCount(), 1u) << "the transfer itself stops";
    server.http().releaseRequests();
    EXPECT_TRUE(runMainLoopUntil([] { return foundation::HttpClient::shared().pendingCount() == 0; }));
    // Gives a wrongly queued completion of the cancelled request the chance to show up.
    drainMainLoop();
    EXPECT_EQ(completed, std::vector<int>{2});
    EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), 0u);
}

// Sends both kinds of report from one known device and compares all their fields. The screen,
// model, carrier and SIM are set first, since the reports read them when they are built.
TEST_F(HttpManagerTest, ReportsCarryDeviceFieldsAndDigests) {
    uikit::UIScreen::mainScreen().setBoundsForTesting(uikit::CGRectMake(0, 0, 320, 568));
    uikit::UIDevice::currentDevice().setModelForTesting("iPhone");
    services::CTTelephonyNetworkInfo::shared().setCarrierForTesting(services::CTCarrier{"460", "01"});
    services::CTTelephonyNetworkInfo::shared().setSimInsertedForTesting(true);
    int completions = 0;
    const auto done = [&completions](const foundation::HttpClientResponse& response) {
        EXPECT_TRUE(HttpManager::reportWasDelivered(response));
        ++completions;
    };
    // Sent before a user is set, which is why its uid is "-1". Moving the oldUid assignment above
    // this call would change uid and the digest.
    HttpManager::sendASynchronousSDKReportWithDictionary(
        foundation::Dictionary{{"app_id", "-1"}, {"type", "3"}}, 14, std::nullopt, done);
    QUser::shareInstance().oldUid = std::string("1001");
    HttpManager::sendASynchronousSDKReportWithDictionary(foundation::Dictionary{{"type", "1"}}, 15,
                                                         std::nullopt, done);
    // Waits for both reports. They may finish in either order, so they are looked up by type below
    // and not by position.
    ASSERT_TRUE(runMainLoopUntil([&] { return completions == 2; }));

    const auto basic = server.callsOfType(14);
    ASSERT_EQ(basic.size(), 1u);
    const auto& q = basic[0].query;
    EXPECT_TRUE(basic[0].reportDigestValid);
    EXPECT_EQ(q.at("k"), "39e7a4637f3d7998767a04cf2c7be87b") << "the peer's digest for uid -1";
    EXPECT_EQ(q.at("uid"), "-1");
    EXPECT_EQ(q.at("from_id"), "1001");
    EXPECT_EQ(q.at("mobile"), "9f89c84a559f573636a47ff8daed0d33");
    EXPECT_EQ(q.at("phone_type"), "iPhone");
    // The same carrier, 460 and 01, is written as "2" in this report and as "CU" in the other.
    EXPECT_EQ(q.at("operators"), "2");
    EXPECT_EQ(q.at("net"), "3");
    EXPECT_EQ(q.at("has_sd"), "1");
    EXPECT_EQ(q.at("screen"), "320*568");
    // The fixture's clock stands at this second, which keeps the digests reproducible.
    EXPECT_EQ(q.at("timestamp"), "1700000000");
    EXPECT_EQ(q.at("is_ios"), "1");
    EXPECT_EQ(q.at("app_id"), "-1");
    EXPECT_EQ(q.at("type"), "3");
    EXPECT_EQ(q.at("idfa"), deviceId);

    const auto window = server.callsOfType(15);
    ASSERT_EQ(window.size(), 1u);
    EXPECT_TRUE(window[0].reportDigestValid);
    EXPECT_EQ(window[0].query.at("k"), "d2661a80606d7b95b5c18e014bb913eb");
    EXPECT_EQ(window[0].request.target.rfind("/api.php?ac=window_log&ct=log&s=", 0), 0u);
    // This report packs its fields into one JSON text in the s parameter, where the other uses
    // separate query parameters.
    const foundation::Value expected =
        foundation::Dictionary{{"ad_id", "2002"},
                               {"from_id", "1001"},
                               {"mobile", "9f89c84a559f573636a47ff8daed0d33"},
                               {"phone_type", "iPhone"},
                               {"operators", "CU"},
                               {"net", "3"},
                               {"sysversion", uikit::UIDevice::currentDevice().systemVersion()},
                               {"has_sd", "1"},
                               {"screen", "320*568"},
                               {"type", "1"},
                               {"version", "3.5"},
                               {"timestamp", "1700000000"},
                               {"sdk", "i"}};
    EXPECT_EQ(window[0].reportJson, expected);
    // The peer reads the template's bytes: keys in this order, no spaces.
    EXPECT_EQ(window[0].query.at("s"),
              "{\"ad_id\":\"2002\",\"from_id\":\"1001\",\"mobile\":\"9f89c84a559f573636a47ff8daed0d33\","
              "\"phone_type\":\"iPhone\",\"operators\":\"CU\",\"net\":\"3\",\"sysversion\":\"" +
                  uikit::UIDevice::currentDevice().systemVersion() +
                  "\",\"has_sd\":\"1\",\"screen\":\"320*568\",\"type\":\"1\",\"version\":\"3.5\","
                  "\"timestamp\":\"1700000000\",\"sdk\":\"i\"}");
}

// A 500 counts as not delivered, yet the block still runs, so a caller can tell when the report is
// over.
TEST_F(HttpManagerTest, ReportsFailOnAnErrorStatus) {
    server.setRawReply(14, testsupport::HttpReply{500, {}, "", {}});
    // Empty until the block has run, which keeps "no answer yet" apart from "answered with
    // failure".
    std::optional<bool> delivered;
    HttpManager::sendASynchronousSDKReportWithDictionary(
        foundation::Dictionary{{"app_id", "-1"}}, 14, std::nullopt,
        [&](const foundation::HttpClientResponse& response) {
            delivered = HttpManager::reportWasDelivered(response);
        });
    ASSERT_TRUE(runMainLoopUntil([&] { return delivered.has_value(); }));
    EXPECT_FALSE(*delivered);
}

// With debug logging on, the request address may be logged, but the encrypted value, the key, the
// device identifier and the reply body may not.
TEST_F(HttpManagerTest, DebugLinesNeverCarrySecrets) {
    QGameData::shareInstance().debug = true;
    sendAndWait(0, std::string("demo_user|secret1"));
    // The real values are taken from what the server received, because they are encrypted with a
    // new seed per request and can't be written down in advance.
    const auto call = server.calls().at(0);
    // Guards the loop: with no log lines at all, the checks inside it would pass without testing
    // anything.
    bool urlLogged = false;
    for (const std::string& line : foundation::Log::lines()) {
        EXPECT_EQ(line.find(call.query.at("u")), std::string::npos) << line;
        EXPECT_EQ(line.find(call.query.at("k")), std::string::npos) << line;
        EXPECT_EQ(line.find(deviceId), std::string::npos) << line;
        EXPECT_EQ(line.find("signature"), std::string::npos) << "no reply body: " << line;
        urlLogged = urlLogged || line.find("请求的URL---") != std::string::npos;
    }
    EXPECT_TRUE(urlLogged);
    // The parameter names stay readable and the values are masked.
    EXPECT_TRUE(foundation::Log::contains("u=***&k=***"));
    // No carrier is set in this test, and an unknown one is reported as OTHER.
    EXPECT_EQ(HttpManager::carrierCodeStr(), "OTHER");
}

}  // namespace

namespace {

// A plain http root on another host is refused before anything is sent. The local test server also
// uses http and is accepted because it is on the loopback address.
TEST_F(HttpManagerTest, NothingGoesToAnApiRootThatIsNeitherHttpsNorLoopback) {
    QelPlatformSettings settings = testSettings();
    settings.apiRootUrl = "http://platform.example/api.php";
    QelPlatformSettings::install(settings);
    // An encrypted request signals the refusal by returning null.
    EXPECT_EQ(send(0, std::string("demo_user|secret1")), nullptr);
    // A report signals it through its block, with a response that counts as not delivered. The
    // optional shows whether the block ran at all.
    std::optional<foundation::HttpClientResponse> report;
    HttpManager::sendASynchronousSDKReportWithDictionary(foundation::Dictionary{{"type", "1"}}, 15,
                                                         std::nullopt,
                                                         [&](const auto& response) { report = response; });
    drainMainLoop();
    ASSERT_TRUE(report.has_value());
    EXPECT_FALSE(HttpManager::reportWasDelivered(*report));
    // Nothing is waiting in the client, so the refusal came before any connection was tried.
    EXPECT_EQ(foundation::HttpClient::shared().pendingCount(), 0u);

    // Asked of the settings object alone and not installed, so no request goes to this host.
    settings.apiRootUrl = "https://platform.example/api.php";
    EXPECT_TRUE(settings.apiRootIsSecure());
    EXPECT_TRUE(QelPlatformSettings::buildDefaults().apiRootIsSecure()) << "the build's root is https";
}

}  // namespace
