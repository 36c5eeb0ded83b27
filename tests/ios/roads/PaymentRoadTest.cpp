#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform_sdk/Class/Public/PublicKit.h"
#include "tests/ios/roads/RoadTest.h"
#include "tests/support/platform/AlipaySigner.h"

namespace {

// The recharge roads: the game asks for a payment once logged in, the player goes through the
// platform's recharge screens, and a payment service answers as the device's would.
class PaymentRoadTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        platform.setPaymentWays({"支付宝", "财付通", "储蓄卡", "微信支付", "移动卡充值"}, "tip");
        platform.setAlipayPublicKey(alipay.publicKeyPem());
    }

    // Logs in and asks for a payment of the amount, 0 leaving it to the player.
    void startPaying(int amount) {
        start(
            "road.start(function()\n"
            "    road.call(\"SDKGameManager\", \"showPaySDK\", { amount = " +
            std::to_string(amount) +
            ", roleId = \"r1\", serverId = \"3\", serverName = \"S3\", roleName = \"Ann\" })\n"
            "    print(\"road: payment asked for\")\n"
            "end)");
        logInThroughTheLoginScreen("demo_user", "secret1");
        waitForLog("road: payment asked for");
    }

    // The order the platform received for the way's request type, by its fields.
    std::vector<std::string> platformOrder(int type) {
        waitForRequests(type, 1);
        return platform.callsOfType(type).back().valueFields();
    }

    // The payment results the game was told, in order, once the first has come.
    std::vector<std::string> paymentResultsTold() {
        waitForLog("road: payment result");
        client().run("wait 0.2");  // a second result, told meanwhile, shows too
        std::vector<std::string> told;
        for (const std::string& line : client().log()) {
            if (const std::size_t at = line.find("road: payment result"); at != std::string::npos) {
                told.push_back(line.substr(at));
            }
        }
        return told;
    }

    void waitForTheRechargeScreensToClose() {
        waitFor([](const roads::Screen& seen) { return seen.ofClass("UINavigationBar") == nullptr; },
                "the recharge screens close");
    }

    testsupport::AlipaySigner alipay;
};

TEST_F(PaymentRoadTest, AnAmountTheGameLeavesOpenIsTypedAndEachServiceIsHandedTheOrderAndAnswers) {
    const std::string signedResult =
        alipay.signedResult("partner=\"2088\"&out_trade_no=\"Q123\"&success=\"true\"");
    // The wallets take over once the recharge screens have closed; the UnionPay plug-in pays over
    // them once the order's answer is in and the loading indicator has gone.
    const auto screensClosed = [](const roads::Screen& seen) {
        return seen.ofClass("UINavigationBar") == nullptr;
    };
    const auto orderAnswered = [](const roads::Screen& seen) {
        return seen.ofClass("MBProgressHUD") == nullptr;
    };
    struct Case {
        const char* way;
        int requestType;
        std::function<bool(const roads::Screen&)> handedOff;
        std::string answer;  // the control line of the service's answer
        const char* alert;   // what the player is told, nullptr: nothing
    };
    const std::vector<std::string> paid = {"road: payment result=0 errorCode="};
    const Case cases[] = {
        {"支付宝", 16, screensClosed, "pay-result alipay 9000 " + signedResult, "支付成功"},
        {"财付通", 17, screensClosed,
         "open-url qelplay-164://payresult?result=0&retcode=0&retmsg=ok&sp_data= com.tenpay.mobile.iphone",
         "充值成功"},
        {"储蓄卡", 18, orderAnswered, "pay-result unionpay success", nullptr},
        {"微信支付", 22, screensClosed, "pay-result wechat 0", nullptr},
    };
    const auto payThrough = [&](const Case& c) {
        const std::size_t channelOrders = signedApi.callsFor("make_order").size();
        wipeHome();
        startPaying(0);
        typeInto("请输入金额", "6");
        client().run("key dismiss");
        tapText("确 定");
        waitFor("充值金额：6.00元");
        tapRow(c.way);

        const std::vector<std::string> order = platformOrder(c.requestType);
        ASSERT_EQ(order.size(), 9u);
        const std::string notify = signedApi.baseUrl() + "?channel=qel&ac=notify";
        EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 7),
                  (std::vector<std::string>{"1001", "600", "3", "S3", "r1", "Q123", notify}));
        EXPECT_EQ(order[8], PublicKit::md5("10013S3r1Q123" + notify + order[7] +
                                           QeIntegratedSDKSettings::buildDefaults().appKey));
        ASSERT_EQ(signedApi.callsFor("make_order").size(), channelOrders + 1) << "the channel's order first";
        EXPECT_TRUE(signedApi.callsFor("make_order").back().signatureValid);

        waitFor(c.handedOff, "the payment service takes over");
        for (const std::string& line : client().run(c.answer)) {
            EXPECT_TRUE(line.find("is waiting") == std::string::npos &&
                        line.find("answered NO") == std::string::npos)
                << "the service was waiting: " << line;
        }
        // What the player and the game see of the answer: the service's message when it has one,
        // the success the game is told, once, and no recharge screen left.
        if (c.alert != nullptr) {
            const roads::Screen told = waitFor(
                [](const roads::Screen& seen) { return seen.newestAlert() != nullptr; }, "the result");
            EXPECT_EQ(told.newestAlert()->message, c.alert);
            client().run("alert 0");
        }
        EXPECT_EQ(paymentResultsTold(), paid);
        waitForTheRechargeScreensToClose();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // A step that never comes ends its own row, named; the next row starts a client of its own.
        try {
            payThrough(c);
        } catch (const std::runtime_error& stall) {
            ADD_FAILURE() << c.way << ": " << stall.what();
        }
    }
}

TEST_F(PaymentRoadTest, APrepaidCardOfAFixedAmountIsSentWithTheFaceValuePicked) {
    startPaying(30);
    tapRow("移动卡充值");
    tapField([](const roads::Screen& seen) { return seen.field("请选择充值卡面额"); }, "of the face value");
    const roads::Screen picking = client().screen();
    ASSERT_FALSE(picking.keyboard.empty()) << picking.listing();
    EXPECT_NE(picking.keyboard[0].find("[2] \"30\""), std::string::npos) << "the mobile card's face values";
    client().run("pick 2\nbar 确定");
    EXPECT_NE(client().screen().field("30"), nullptr) << "the picked face value shows";
    typeInto("请输入卡号", "12345678");
    typeInto("请输入密码", "87654321");
    client().run("key dismiss");
    tapText("确 定");
    const roads::Screen told = waitFor(
        [](const roads::Screen& seen) { return seen.newestAlert() != nullptr; }, "the order's answer");
    EXPECT_EQ(told.newestAlert()->message, "订单提交成功，请耐心等待商品到账");
    // The server redeems the card later: the game hears of a payment under way.
    EXPECT_EQ(paymentResultsTold(), std::vector<std::string>{"road: payment result=2 errorCode="});
    waitForTheRechargeScreensToClose();
    const std::vector<std::string> order = platformOrder(19);
    ASSERT_EQ(order.size(), 13u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 10),
              (std::vector<std::string>{"1001", "3000", "3", "S3", "r1", "Q123", "12345678", "87654321", "CM",
                                        "3000"}));
}

}  // namespace
