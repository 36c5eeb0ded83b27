#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "integrated_sdk/Model/QeIntegratedSDKConfiguration.h"
#include "integrated_sdk/Products/QeIntegratedSDKStatistics.h"
#include "integrated_sdk/Products/QeURLRequestManager.h"
#include "integrated_sdk/Util/QeIntegratedSDKSettings.h"
#include "integrated_sdk/Util/QeUtil.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "runtime/foundation/BlockingTransferStop.h"
#include "runtime/foundation/Json.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/PropertyList.h"
#include "tests/integrated_sdk/ChannelLayerFixture.h"

namespace {

using Names = std::vector<std::string>;

// Gives each test a configured game, user and payment, plus shorthands for sending a role event
// and for placing an order.
class SignedRequestsTest : public ChannelLayerFixture {
protected:
    // The base SetUp has to run first, because the notify URL is taken from signedApi and the
    // property list goes into the fixture's bundle.
    void SetUp() override {
        ChannelLayerFixture::SetUp();
        // Each random draw yields its lower bound, so whatever the requests build from random
        // numbers is the same on each run.
        PublicKit::setRandomSourceForTesting([](int from, int) { return from; });
        QeIntegratedSDKConfiguration& configuration = QeIntegratedSDKConfiguration::sharedConfiguration();
        configuration.initInfo.appId = "164";
        configuration.initInfo.gameIdForQel = "12";
        configuration.initInfo.gameNameForQel = "Duskmere";
        configuration.currentUserId = "10001";
        // 6.0 yuan is what the tables expect back as amount 600, in fen.
        configuration.paymentInfo.amount = 6.0f;
        configuration.paymentInfo.serverId = "s1";
        configuration.paymentInfo.roleId = "r1";
        configuration.paymentInfo.userInfo = "00";
        configuration.paymentInfo.notifyURL = signedApi.payCheckUrl();
        // The notice request reports this fromId as from_id=77. MissingChannelFileSendsFromIdZero
        // deletes the file to get the fallback.
        writeBundleFile("QelChannel.plist",
                        foundation::PropertyList::write(foundation::Dictionary{{"fromId", "77"}}));
    }

    // Sends one role event with fixed data, so only the name and the type vary. Type 0 goes out as
    // role_add, 1 as role_login and 2 as role_level.
    static void role(int type, const std::string& roleName) {
        QeIntegratedSDKStatistics::requestGameRoleStatisticsWithRoleId("r1", roleName, "12", "s1", "一区",
                                                                       "3", "500", "1700000000", type);
    }

    // Folds both outcomes into one string, "order " plus the id or "error " plus the message, so a
    // table can hold either. The order call returns its result directly, so nothing has to be
    // awaited here.
    std::string orderResult() {
        std::string error;
        const auto order = QeURLRequestManager().requestOrderIdForqelWithErrorMessage(error);
        return order ? "order " + *order : "error " + error;
    }
};

// The parameter names are compared as ordered lists, so a missing, added or moved parameter fails
// the test. Each case name doubles as the expected ac value.
TEST_F(SignedRequestsTest, EachRequestGoesSignedInThePeersOrder) {
    const Names roleNames = {"ac",        "channel",   "user_id",    "game_id",      "game_name",
                             "role_id",   "role_name", "role_level", "server_id",    "server_name",
                             "utma",      "screen",    "model",      "os_version",   "net",
                             "operators", "location",  "vip_level",  "game_version", "platform_version",
                             "version",   "os",        "key",        "sign",         "idfa",
                             "balance"};
    Names levelNames = roleNames;
    // Index 7 is role_level. The level-up event sends the same list with new_level in that
    // position.
    levelNames[7] = "new_level";
    const Names sdkNames = {
        "ac",      "channel",    "user_id", "game_id",   "game_name",   "utma", "screen",
        "model",   "os",         "net",     "operators", "location",    "idfa", "platform_version",
        "version", "os_version", "key",     "sign",      "game_version"};
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* method;
        const char* path;
        Names parameters;
        std::vector<std::pair<std::string, std::string>> values;  // decoded once
    };
    // The server's view of notify_url is decoded once and must still be escaped, so the URL is
    // escaped twice on the wire. The role and server names behave the same way: 张三 is still
    // %E5%BC%A0%E4%B8%89 after one decoding, and "x&user_id=9" stays inside role_name while
    // user_id remains 10001.
    const std::string notifyOnce = QeUtil::makeEncodeHttpTypeParaForString(signedApi.payCheckUrl());
    const Case cases[] = {
        {"make_order",
         [this] { EXPECT_EQ(orderResult(), "order Q123"); },
         "POST",
         "/platform_api/",
         {"channel",
          "ct",
          "ac",
          "amount",
          "user_id",
          "game_id",
          "game_name",
          "server_id",
          "role_id",
          "notify_url",
          "callback_info",
          "key",
          "sign",
          "version",
          "platform",
          "platform_version",
          "t",
          "game_version",
          "screen",
          "os",
          "os_version",
          "model",
          "net",
          "operators",
          "location",
          "idfa",
          "utma",
          "appleqel_income_way"},
         {{"amount", "600"},
          {"user_id", "10001"},
          {"notify_url", notifyOnce},
          {"callback_info", "00"},
          {"t", "1700000000"},
          {"game_version", "2.1.0"},
          {"screen", "1136*640"},
          {"model", "iPhone 5s"},
          {"idfa", advertisingId},
          {"platform_version", "3.5"},
          {"appleqel_income_way", "apple"}}},
        {"role_add",
         [] { role(0, "张三"); },
         "GET",
         "/platform_api/",
         roleNames,
         {{"role_name", "%E5%BC%A0%E4%B8%89"}, {"role_level", "12"}, {"server_name", "%E4%B8%80%E5%8C%BA"}}},
        {"role_login",
         [] { role(1, "x&user_id=9"); },
         "GET",
         "/platform_api/",
         roleNames,
         {{"role_name", "x%26user_id%3D9"}, {"user_id", "10001"}}},
        {"role_level", [] { role(2, "Ann"); }, "GET", "/platform_api/", levelNames, {{"new_level", "12"}}},
        {"active",
         [] { QeURLRequestManager().requestInSDKCountGameLoginWithType("active"); },
         "GET",
         "/platform_api/",
         sdkNames,
         {{"game_name", "Duskmere"}, {"location", "0,0"}}},
        {"user_login",
         [] { QeURLRequestManager().requestInSDKCountGameLoginWithType("user_login"); },
         "GET",
         "/platform_api/",
         sdkNames,
         {{"user_id", "10001"}}},
        {"notice",
         [] {
             // The uid inside data is also sent as a parameter of its own, while data itself
             // travels as JSON text. The notice and income_way requests write the game version
             // without dots, 210, where make_order sends 2.1.0.
             QeURLRequestManager::requestGameAnnouncementWithDictionary(
                 foundation::Dictionary{{"data", foundation::Dictionary{{"sign", "s1"}, {"uid", "10001"}}}},
                 [](const foundation::HttpClientResponse&) {});
         },
         "POST",
         "/platform_api/",
         {"ac", "channel", "game_id", "game_version", "utma", "key", "sign", "imei", "os", "from_id",
          "platform_version", "version", "uid", "data"},
         {{"game_version", "210"},
          {"from_id", "77"},
          {"uid", "10001"},
          {"data", R"({"sign":"s1","uid":"10001"})"}}},
        {"income_way",
         [] { QeURLRequestManager::requestPayTypeWithCompletionHandler([](bool) {}); },
         "POST",
         "/platform_api/index.php",
         {"ct", "ac", "channel", "user_id", "amount", "game_id", "key", "sign", "game_version"},
         {{"channel", "qel"}, {"amount", "600"}, {"game_version", "210"}}},
    };
    for (const Case& c : cases) {
        // The server keeps all calls of the test, so each case waits for one more than it found.
        // Running until the network is idle lets the reply be handled before the next case starts.
        // Both checks are ASSERTs because back() would otherwise return an earlier case's call.
        const std::size_t before = signedApi.calls().size();
        c.send();
        ASSERT_TRUE(signedApi.waitForCalls(before + 1)) << c.name;
        ASSERT_TRUE(runUntilNetworkIdle()) << c.name;
        const auto call = signedApi.calls().back();
        EXPECT_EQ(call.ac, c.name);
        EXPECT_EQ(call.request.method, c.method) << c.name;
        EXPECT_EQ(call.request.path, c.path) << c.name;
        EXPECT_EQ(call.parameterNames(), c.parameters) << c.name;
        EXPECT_TRUE(call.signatureValid) << c.name;
        EXPECT_TRUE(call.saltsHidden) << c.name;
        for (const auto& [name, value] : c.values) {
            EXPECT_EQ(call.parameter(name), value) << c.name << " " << name;
        }
    }
    // Checked after all the cases, so it covers the log lines of each request above. The two
    // checks that follow show that the role and SDK statistics URLs were in fact logged, so the
    // absence of the id is not due to an empty log.
    EXPECT_FALSE(foundation::Log::contains(advertisingId)) << "the always-on lines carry no advertising id";
    EXPECT_TRUE(foundation::Log::contains("ROLE_STATICS_URL: "));
    EXPECT_TRUE(foundation::Log::contains("SDK_STATICS_URL: "));
}

TEST_F(SignedRequestsTest, OrderReplies) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string expected;
    };
    const Case cases[] = {
        {"numbered", [] {}, "order Q123"},
        {"refused with a message",
         [this] {
             signedApi.setJsonReply("make_order",
                                    foundation::Dictionary{{"state", false}, {"msg", "余额不足"}});
         },
         "error 余额不足"},
        {"refused without a message",
         [this] {
             signedApi.setJsonReply("make_order", foundation::Dictionary{{"state", false}});
         },
         "error "},
        {"accepted without an order id",
         [this] {
             signedApi.setJsonReply("make_order", foundation::Dictionary{{"state", true}, {"msg", nullptr}});
         },
         "error 请求订单号发生错误"},
        {"numeric order id",
         [this] {
             signedApi.setJsonReply("make_order", foundation::Dictionary{{"state", 1}, {"order_id", 778}});
         },
         "order 778"},
        {"a 500 still answers",
         [this] {
             signedApi.setJsonReply("make_order", foundation::Dictionary{{"state", true}, {"order_id", "Q9"}},
                                    500);
         },
         "order Q9"},
        {"dropped connection", [this] { signedApi.dropConnection("make_order"); },
         "error 请求订单号发生错误"},
        {"endless body",
         [this] {
             testsupport::HttpReply endless;
             endless.endlessBody = true;
             signedApi.setReply("make_order", endless);
         },
         "error 请求订单号发生错误"},
    };
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_EQ(orderResult(), c.expected) << c.name;
    }

    testsupport::HttpReply notJson;
    notJson.body = "<html>";
    signedApi.setReply("make_order", notJson);
    const std::string parseError = orderResult();
    EXPECT_TRUE(parseError.rfind("error ", 0) == 0 && parseError.size() > 6) << parseError;

    QeIntegratedSDKConfiguration::sharedConfiguration().paymentInfo.amount =
        std::numeric_limits<float>::infinity();
    const std::size_t calls = signedApi.calls().size();
    EXPECT_EQ(orderResult(), "error 请求订单号发生错误");
    EXPECT_EQ(signedApi.calls().size(), calls) << "an amount no order can carry is not sent";
}

TEST_F(SignedRequestsTest, AStopCutsAHeldOrderShortAsAFailedOrder) {
    // The stop is the whole process's: it must not outlive the test.
    struct StopCleared {
        StopCleared() { foundation::BlockingTransferStop::reset(); }
        ~StopCleared() { foundation::BlockingTransferStop::reset(); }
    } cleared;
    signedApi.holdReplies("make_order");
    std::thread stopper([this] {
        if (signedApi.waitForCalls(1)) {
            foundation::BlockingTransferStop::request();
        }
    });
    const auto started = std::chrono::steady_clock::now();
    const std::string result = orderResult();
    const auto waited = std::chrono::steady_clock::now() - started;
    stopper.join();
    EXPECT_EQ(result, "error 请求订单号发生错误");
    EXPECT_LT(waited, std::chrono::seconds(5)) << "far below the order's time-out";
    ASSERT_EQ(signedApi.callsFor("make_order").size(), 1u);
}

// Without the property list the request still goes out, with from_id 0 and a warning in the log.
// An empty dictionary is sent as {} and not left out.
TEST_F(SignedRequestsTest, MissingChannelFileSendsFromIdZero) {
    std::filesystem::remove(bundlePath() / "QelChannel.plist");
    QeURLRequestManager::requestGameAnnouncementWithDictionary(foundation::Dictionary{},
                                                               [](const foundation::HttpClientResponse&) {});
    // Must hold before calls()[0] is read, since the list may still be empty until the request
    // arrives.
    ASSERT_TRUE(signedApi.waitForCalls(1));
    ASSERT_TRUE(runUntilNetworkIdle());
    EXPECT_EQ(signedApi.calls()[0].parameter("from_id"), "0");
    EXPECT_EQ(signedApi.calls()[0].parameter("data"), "{}");
    EXPECT_TRUE(foundation::Log::contains("\nWarn:QelChannelUnfound"));
}

}  // namespace
