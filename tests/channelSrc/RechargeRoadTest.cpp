/*
 * Follows a recharge from the Lua pay request through the channel's order, the recharge screens
 * and the platform's order to the payment library, then plays the library's answer and checks the
 * notification, the alert and the screens. The screens and payment services are the program's own,
 * while the tests supply the servers' replies and the libraries' answers. Server records and the
 * alert list grow during a test, so checks compare with an earlier count or take the newest entry.
 * Screen changes finish on later loop turns, so settle() has to run between a step and the check
 * of its effect.
 */
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "extensions/ios/channel/SDKGameManager.h"
#include "integrated_sdk/Model/QeIntegratedSDKCallBackResult.h"
#include "integrated_sdk/Model/QeIntegratedSDKNotifications.h"
#include "ios/AppController.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/Pay/QDevicePaymentServices.h"
#include "platform_sdk/Class/View/Pay/QePaymentAmountViewController.h"
#include "platform_sdk/Class/View/Pay/QePaymentScreenFactory.h"
#include "platform_sdk/Class/View/Pay/QePaymentWayViewController.h"
#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/ClassRegistry.h"
#include "runtime/foundation/Json.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Url.h"
#include "runtime/services/AlipaySDK.h"
#include "runtime/services/Tenpay.h"
#include "runtime/services/UPPayPlugin.h"
#include "runtime/services/WXApi.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UINavigationController.h"
#include "tests/channelSrc/ChannelAdapterFixture.h"
#include "tests/support/ScriptGlobals.h"
#include "tests/support/platform/AlipaySigner.h"

namespace {

using foundation::Dictionary;
using foundation::Value;
using testsupport::AlipaySigner;

// The recharge road of the game's channel: the script's pay request, the channel's order, the
// platform's recharge screens and order, the payment library's hand-off and its answer, with the
// device's own payment libraries behind the screens.
class RechargeRoadTest : public ChannelAdapterFixture {
protected:
    void SetUp() override {
        ChannelAdapterFixture::SetUp();
        installAdapter(screens);
        // Without an adapter the script call below would have nothing to reach, so the set-up
        // stops here and the test is reported as failed.
        if (HasFatalFailure()) {
            return;
        }
        // The services are installed for the whole process, not for this fixture, which is why
        // TearDown takes them out again.
        QPaymentServices::install(std::make_shared<QDevicePaymentServices>());
        // Registered under this, the same key TearDown uses to remove it.
        foundation::NotificationCenter::defaultCenter().addObserver(
            this, kQelIntegratedSDKPaymentResultNotification, nullptr,
            [this](const foundation::Notification& n) {
                const auto result = QeIntegratedSDKCallBackResult::fromUserInfo(n.userInfo);
                // User info that cannot be read is recorded as -1. No case expects that value, so
                // a malformed notification fails a test instead of disappearing.
                paymentResults.push_back(result ? result->result : -1);
            });

        // Every way the road hands to a payment library.
        platformApi.setPaymentWays({"支付宝", "财付通", "储蓄卡", "微信支付"}, "tip");
        // Results signed by this fixture's signer can now be verified, and those signed with
        // another key cannot.
        platformApi.setAlipayPublicKey(alipay.publicKeyPem());

        ASSERT_TRUE(script_globals::run(R"(
            paid = 0
            function onPay() paid = paid + 1 end
            CCLuaObjcBridge.callStaticMethod("SDKGameManager", "setSDKParams", {channelProperty1 = "77"})
        )"));
        // The parameters sent above start work that ends on later loop turns. The 4 matches the
        // number of payment ways given to the fake platform, and a pay request made earlier could
        // find no ways to list.
        ASSERT_TRUE(runMainLoopUntil([] { return QGameData::shareInstance().money.size() == 4; }));
        // The player logged in through the platform's login screen.
        QUser::shareInstance().uid = "u100";
        // The platform's order is expected to carry this older id, 1001, as its first field and
        // not the uid above.
        QUser::shareInstance().oldUid = "1001";
        QUser::shareInstance().name = "demo_user";
    }

    void TearDown() override {
        // The observer's block captures this, so it must be gone before the fixture is destroyed.
        foundation::NotificationCenter::defaultCenter().removeObserver(this);
        QPaymentServices::install(nullptr);
        ChannelAdapterFixture::TearDown();
    }

    // Lets dismissals and their completions run.
    void settle() {
        // Three steps in this order: run what is queued, move the loop's clock on by a second so
        // that delayed work falls due, then run whatever that work has queued.
        drainMainLoop();
        foundation::RunLoop::main().advanceBy(1.0);
        drainMainLoop();
    }

    // Null when the root presents nothing or something other than a navigation controller, so it
    // also serves as the test for whether the recharge screens are up.
    std::shared_ptr<uikit::UINavigationController> container() const {
        return std::dynamic_pointer_cast<uikit::UINavigationController>(root->presentedViewController());
    }

    // Another application returns to this one with a URL, through the application delegate.
    bool openFrom(const std::string& url, const std::string& sourceApplication) {
        // Entering at the application delegate covers the routing of the URL as well, not just the
        // payment library's own handling.
        return appController.applicationOpenURLSourceApplicationAnnotation(
            &uikit::UIApplication::sharedApplication(), url, sourceApplication, Value());
    }

    static std::shared_ptr<uikit::UIAlertView> newestVisibleAlert() {
        const auto& alerts = uikit::UIAlertView::shownAlerts();
        // The list still holds alerts that were dismissed, so the search runs from the newest back
        // and skips those no longer visible.
        for (auto alert = alerts.rbegin(); alert != alerts.rend(); ++alert) {
            if ((*alert)->isVisible()) {
                return *alert;
            }
        }
        return nullptr;
    }

    std::shared_ptr<QePaymentScreenFactory> screens = std::make_shared<QePaymentScreenFactory>();
    AppController appController;
    AlipaySigner alipay;
    // Each notification adds one entry, which lets a case notice a result posted twice.
    std::vector<int> paymentResults;
};

TEST_F(RechargeRoadTest, FromTheScriptsPayRequestToThePaymentResultOfEachService) {
    // Its public key is never given to the platform, so whatever it signs must be refused.
    const AlipaySigner otherKey;
    const std::string paid = alipay.signedResult("partner=\"2088\"&out_trade_no=\"Q123\"&success=\"true\"");
    // The signed text contains quotes, "&" and "=". It is placed in JSON and the whole is
    // percent-encoded, so that it travels as one piece of the URL's query.
    const std::string walletReturn =
        "qelplay-164://safepay/?" +
        foundation::Url::percentEncode(foundation::Json::serialize(
            Dictionary{{"memo", Dictionary{{"ResultStatus", "9000"}, {"memo", ""}, {"result", paid}}},
                       {"requestType", "safepay"}}));
    // The values serve twice, as the row on the payment-way screen and as the index into
    // requestTypes, so their order must match the list of ways in SetUp. WeChat is 3: the fourth
    // row and type 22.
    enum Way { Alipay, Tenpay, UnionPay, WeChat };
    struct Case {
        const char* name;
        Way way;
        const char* amount;  // the script's; "0" lets the player choose on the amount screen
        std::function<void()> answer;
        int posted;         // the integrated layer's result: 0 paid, 1 failed
        const char* alert;  // the result alert, nullptr: none
        // Whether the recharge screens are still presented once the answer has been handled.
        bool screensStay;
    };
    // For each service the cases cover a paid and an unpaid end, and both the amount given by the
    // script and the one typed by the player. After a cancelled or failed UnionPay payment the
    // screens stay open; in the other cases they close, whatever the result.
    const Case cases[] = {
        {"alipay paid, back through the wallet's URL", Alipay, "0",
         [&] { EXPECT_TRUE(openFrom(walletReturn, "com.alipay.iphoneclient")); }, 0, "支付成功", false},
        {"alipay paid inside the library", Alipay, "6",
         [&] {
             services::AlipaySDK::defaultService().finishPayment(
                 Dictionary{{"resultStatus", "9000"}, {"memo", ""}, {"result", paid}});
         },
         0, "支付成功", false},
        {"alipay result signed by another key", Alipay, "6",
         [&] {
             // The status is the same as in the paid case, so only the signature check can turn
             // this into a failure.
             services::AlipaySDK::defaultService().finishPayment(
                 Dictionary{{"resultStatus", "9000"}, {"result", otherKey.signedResult("success=\"true\"")}});
         },
         1, "交易验证失败，请联系客服", false},
        {"alipay cancelled", Alipay, "6",
         [] {
             // This answer has no signed result at all: the payment counts as failed, but no alert
             // is shown.
             services::AlipaySDK::defaultService().finishPayment(Dictionary{{"resultStatus", "6001"}});
         },
         1, nullptr, false},
        {"tenpay paid, back through its URL", Tenpay, "0",
         [this] {
             EXPECT_TRUE(openFrom("qelplay-164://payresult?result=0&retcode=0&retmsg=ok&sp_data=",
                                  "com.tenpay.mobile.iphone"));
         },
         0, "充值成功", false},
        {"tenpay failed", Tenpay, "6",
         [] {
             // Both the return code and the library's message have to appear in the alert.
             services::Tenpay::finish(1, Dictionary{{"retmsg", "余额不足"}});
         },
         1, "充值失败：返回码：1 返回消息：余额不足", false},
        {"unionpay paid", UnionPay, "6", [] { services::UPPayPlugin::finish("success"); }, 0, nullptr, false},
        {"unionpay cancelled", UnionPay, "0", [] { services::UPPayPlugin::finish("cancel"); }, 1, nullptr,
         true},
        {"unionpay failed", UnionPay, "6", [] { services::UPPayPlugin::finish("fail"); }, 1, nullptr, true},
        {"wechat paid, back through its URL", WeChat, "0",
         [this] { EXPECT_TRUE(openFrom(*services::WXApi::paymentReturnURL(0), "com.tencent.xin")); }, 0,
         nullptr, false},
        {"wechat cancelled", WeChat, "6",
         [this] { EXPECT_TRUE(openFrom(*services::WXApi::paymentReturnURL(-2), "com.tencent.xin")); }, 1,
         nullptr, false},
    };
    const int requestTypes[] = {16, 17, 18, 22};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the comparison after the answer sees only this case's
        // results.
        paymentResults.clear();
        const std::size_t orders = signedApi.callsFor("make_order").size();
        // The amount goes in without quotes and reaches Lua as a number. The onPay function is
        // passed in every case so that the end of the test can show it was never called.
        ASSERT_TRUE(script_globals::run(std::string(R"(CCLuaObjcBridge.callStaticMethod("SDKGameManager",
            "showPaySDK", {roleId = "r1", serverId = "3", serverName = "S3", roleName = "Ann",
                           luaCallbackFunction = onPay, amount = )") +
                                        c.amount + "})"));
        // The channel's order, made before any screen shows.
        const auto made = signedApi.callsFor("make_order");
        ASSERT_EQ(made.size(), orders + 1);
        EXPECT_TRUE(made.back().signatureValid);
        // An amount of 6 yuan is ordered as 600 fen. With "0" the order stays at 0, because it is
        // made before the player has chosen anything.
        EXPECT_EQ(made.back().parameter("amount"), std::string(c.amount) == "0" ? "0" : "600");

        ASSERT_TRUE(container());
        if (std::string(c.amount) == "0") {
            const auto amountScreen =
                std::dynamic_pointer_cast<QePaymentAmountViewController>(container()->topViewController());
            ASSERT_TRUE(amountScreen) << "the player chooses the amount first";
            // Asking for the view makes the controller load it; the text field and the button are
            // used right after.
            amountScreen->view();
            amountScreen->amountTextField()->typeText(uikit::NSRange{0, 0}, "6");
            amountScreen->confirmButton()->sendTouchUpInside();
            // The next screen has to be on top before it is looked up below.
            settle();
        }
        const auto wayScreen =
            std::dynamic_pointer_cast<QePaymentWayViewController>(container()->topViewController());
        ASSERT_TRUE(wayScreen);
        wayScreen->view();
        wayScreen->tableView()->selectRowForTesting({0, c.way});
        // Choosing a row sends the platform's order, and the payment library gets its data only
        // from the reply.
        ASSERT_TRUE(runUntilNetworkIdle());
        settle();

        // The platform's order: the channel's order id as its callback, signed with the app key.
        const auto platformOrders = platformApi.callsOfType(requestTypes[c.way]);
        ASSERT_FALSE(platformOrders.empty());
        const std::vector<std::string> fields = platformOrders.back().valueFields();
        // The count is checked before fields are read by index, up to fields[8].
        ASSERT_EQ(fields.size(), 9u);
        const std::string notify = signedApi.baseUrl() + "?channel=qel&ac=notify";
        // The amount is 600 in each case here, even where the channel's order said 0, since the
        // player has typed 6 by now.
        EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 7),
                  (std::vector<std::string>{"1001", "600", "3", "S3", "r1", "Q123", notify}));
        // The text to hash is joined without separators: 1001, 3, S3, r1 and Q123 give
        // "10013S3r1Q123", followed by the notify address, the eighth field as received and the
        // app key.
        EXPECT_EQ(fields[8], PublicKit::md5("10013S3r1Q123" + notify + fields[7] + appKey));

        switch (c.way) {
            case Alipay:
                EXPECT_EQ(
                    services::AlipaySDK::defaultService().orders().back(),
                    (services::AlipaySDK::Order{"order&sign=\"sign\"&sign_type=\"RSA\"", "qelplay-164"}));
                break;
            case Tenpay:
                EXPECT_EQ(services::Tenpay::payments().back()["token_id"], Value("token"));
                // The placeholders must arrive unfilled, as they are for the payment client to
                // replace when it returns.
                EXPECT_EQ(services::Tenpay::payments().back()["client_notifyurl"],
                          Value("qelplay-164://payresult?result=${result}&retcode=${retcode}&retmsg=${retmsg}"
                                "&sp_data=${sp_data}"));
                break;
            case UnionPay:
                EXPECT_EQ(services::UPPayPlugin::payments().back().transactionNumber, "tn1");
                EXPECT_EQ(services::UPPayPlugin::payments().back().mode, "00");
                EXPECT_EQ(services::UPPayPlugin::presentingViewController().lock(), wayScreen)
                    << "the plug-in pays over the payment-way screen";
                EXPECT_TRUE(container()) << "the SDK's screens stay under the plug-in";
                break;
            case WeChat:
                EXPECT_TRUE(services::WXApi::isPaymentWaiting());
                break;
        }
        EXPECT_TRUE(paymentResults.empty()) << "nothing is paid before the service answers";

        // Taken just before the answer, so that a case without an alert can show that none was
        // added.
        const std::size_t alertsBefore = uikit::UIAlertView::shownAlerts().size();
        c.answer();
        settle();
        // Comparing the whole list demands exactly one result: none at all, or the same one twice,
        // fails.
        EXPECT_EQ(paymentResults, std::vector<int>{c.posted});
        const auto alert = newestVisibleAlert();
        if (c.alert == nullptr) {
            EXPECT_EQ(uikit::UIAlertView::shownAlerts().size(), alertsBefore);
        } else {
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->message(), c.alert);
            // The alert is closed before the screens are checked, so that nothing is left waiting
            // for the player's press.
            alert->dismissWithClickedButtonIndex(0);
            settle();
        }
        EXPECT_EQ(container() != nullptr, c.screensStay);
        if (container()) {
            // Screens that stayed open are closed by hand, so the next pay request starts from a
            // root that presents nothing.
            root->dismissViewControllerAnimated(false);
            settle();
        }
    }
    // Checked once after the loop, so it covers paid and failed cases alike.
    EXPECT_EQ(script_globals::read("paid"), Value(0)) << "no payment reaches the script";
}

TEST_F(RechargeRoadTest, AWalletAppTheDeviceLacksIsAskedForBeforeAnyOrder) {
    // An amount above 0 leads straight to the payment-way screen, which is opened once and used by
    // all the cases.
    ASSERT_TRUE(script_globals::run(R"(CCLuaObjcBridge.callStaticMethod("SDKGameManager", "showPaySDK",
        {roleId = "r1", serverId = "3", serverName = "S3", amount = 6}))"));
    ASSERT_TRUE(container());
    const auto wayScreen =
        std::dynamic_pointer_cast<QePaymentWayViewController>(container()->topViewController());
    ASSERT_TRUE(wayScreen);
    wayScreen->view();
    struct Case {
        const char* name;
        // Puts the device into the state the case needs, such as a missing client.
        std::function<void()> device;
        int row;
        const char* message;
        int pressed;  // the button the player presses
        int storeVisits;
    };
    // Pressing button 0 declines and leaves the store visits at 0, while button 1 on the Tenpay
    // question goes to the store once.
    const Case cases[] = {
        {"no Tenpay client, the player declines", [] { services::Tenpay::setClientAvailable(false); }, 1,
         "未安装支持安全支付服务的财付通客户端，是否现在去安装？", 0, 0},
        {"no Tenpay client, the player goes to the store",
         [] { services::Tenpay::setClientAvailable(false); }, 1,
         "未安装支持安全支付服务的财付通客户端，是否现在去安装？", 1, 1},
        {"no WeChat", [] { services::WXApi::setAppInstalled(false); }, 3, "未安装微信", 0, 0},
        {"a WeChat too old to pay", [] { services::WXApi::setAppSupportsApi(false); }, 3,
         "当前微信版本不支持支付", 0, 0},
    };
    for (const Case& c : cases) {
        // The resets come before c.device(), or they would undo it. They also clear the earlier
        // case's state: after the one store visit of the second case, the third expects 0 again.
        services::Tenpay::resetForTesting();
        services::WXApi::resetForTesting();
        c.device();
        wayScreen->tableView()->selectRowForTesting({0, c.row});
        // Read without running the loop, so the alert must come up while the row is being
        // selected, before any request is answered.
        const auto alert = newestVisibleAlert();
        ASSERT_TRUE(alert) << c.name;
        EXPECT_EQ(alert->title(), "提示") << c.name;
        EXPECT_EQ(alert->message(), c.message) << c.name;
        alert->dismissWithClickedButtonIndex(c.pressed);
        settle();
        EXPECT_EQ(services::Tenpay::appStoreVisits(), c.storeVisits) << c.name;
        // The player stays on the same screen, which the next case needs to select its row.
        EXPECT_EQ(container()->topViewController(), wayScreen) << c.name;
    }
    // An order sent late would be recorded by now, so the empty lists below mean that none was
    // sent.
    ASSERT_TRUE(runUntilNetworkIdle());
    // Types 17 and 22 are the orders of rows 1 and 3, the two rows selected here.
    EXPECT_TRUE(platformApi.callsOfType(17).empty());
    EXPECT_TRUE(platformApi.callsOfType(22).empty());
}

}  // namespace
