/*
 * Runs a payment from a tap on a row to the payment library, with a fake platform server in
 * between. Selecting a row builds the signed order and sends it under the request type of that
 * way; the reply then travels back through the screen into RecordingPaymentServices. SetUp
 * installs the server address, the services and the order data before the screen exists, and the
 * test then compares the text the server received, the hand-off and whether the screens are gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/Public/QelPlatformSettings.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "platform_sdk/Class/View/Pay/QPaymentServices.h"
#include "platform_sdk/Class/View/Pay/QePaymentWayViewController.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/platform_sdk/Class/View/Pay/RecordingPaymentServices.h"
#include "tests/platform_sdk/Class/View/Pay/TestOrder.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform/FakePlatformApiServer.h"

namespace {

// The payment-way screen against the fake platform server: the chosen way's signed order goes
// out, and the reply reaches the payment service once the SDK's screens are gone.
class PaymentWayRoadTest : public PlatformFixture {
protected:
    // The services and the game data are in place before the screen is made, because its rows come
    // from game.money. The final view() call loads the table, without which no row could be
    // selected.
    void SetUp() override {
        PlatformFixture::SetUp();
        installApiRoot(server.apiRootUrl());
        uikit::UIScreen::mainScreen().setBoundsForTesting(uikit::CGRectMake(0, 0, 320, 480));
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        QPaymentServices::install(services);
        setTestOrder();
        QGameData& game = QGameData::shareInstance();
        game.amount = 12.5F;
        for (const char* name : {"支付宝", "财付通", "储蓄卡", "微信支付"}) {
            QPayItem item;
            item.name = name;
            // Derived from the name by the same function the product offers, so the table holds no
            // type numbers of its own.
            item.payType = QPayItem::payTypeForName(name);
            game.money.push_back(item);
        }
        screen = std::make_shared<QePaymentWayViewController>(std::nullopt);
        root->presentViewController(std::make_shared<QeNavigationViewController>(screen), false);
        screen->view();
    }
    void TearDown() override {
        // The services are installed globally; clearing them keeps this test's recorder from
        // reaching the next one.
        QPaymentServices::install(nullptr);
        PlatformFixture::TearDown();
    }

    // A failed ASSERT here leaves just this helper; the calling test goes on to its own checks.
    void waitForReplies() {
        ASSERT_TRUE(waitForPlatformReplies());
        // The dismissal's animation.
        foundation::RunLoop::main().advanceBy(1.0);
    }

    // Constructed with the fixture, so its address is known when SetUp runs. The two ids are the
    // channel and game ids that setTestOrder() fills in.
    testsupport::FakePlatformApiServer server{"1001", "2002"};
    std::shared_ptr<RecordingPaymentServices> services = std::make_shared<RecordingPaymentServices>();
    std::shared_ptr<uikit::UIWindow> window =
        std::make_shared<uikit::UIWindow>(uikit::CGRectMake(0, 0, 320, 480));
    std::shared_ptr<uikit::UIViewController> root = std::make_shared<uikit::UIViewController>();
    std::shared_ptr<QePaymentWayViewController> screen;
};

TEST_F(PaymentWayRoadTest, EachWaySendsItsSignedOrderAndHandsTheReplyToItsService) {
    struct Case {
        const char* name;
        // Row in the order in which SetUp adds the ways.
        int row;
        int type;
        std::string handOff;
        bool closesScreens;
    };
    // UnionPay is the one way whose screens stay open after the hand-off; the other three close
    // theirs.
    const std::vector<Case> cases{
        {"alipay", 0, 16, "alipay qelplay-2002", true},
        {"tenpay", 1, 17, "tenpay token", true},
        {"unionpay", 2, 18, "unionpay tn1 00", false},
        {"wechat", 3, 22, "wechat ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopens the screen just when the previous way closed it. The first case uses the screen
        // from SetUp, and wechat runs on the one unionpay left open.
        if (!root->presentedViewController()) {
            screen = std::make_shared<QePaymentWayViewController>(std::nullopt);
            root->presentViewController(std::make_shared<QeNavigationViewController>(screen), false);
            screen->view();
        }
        services->calls.clear();
        // Read anew right before the order is made, since the order carries this second and the
        // signature covers it.
        const std::string time = std::to_string(static_cast<long long>(clock().secondsSince1970()));
        screen->tableView()->selectRowForTesting({0, c.row});
        waitForReplies();
        // No two cases share a type, so one call is expected even though the server still knows
        // the earlier ones.
        const auto calls = server.callsOfType(c.type);
        ASSERT_EQ(calls.size(), 1u);
        // The signed text joins the same fields without separators and ends with the secret. The
        // amount, 12.5 yuan or 1250 fen, appears in the order but not here.
        const std::string sign =
            PublicKit::md5("1001s1一区r7cbhttps://game.example/notify" + time + "secret");
        EXPECT_EQ(calls.front().value.value_or(""),
                  "1001|1250|s1|一区|r7|cb|https://game.example/notify|" + time + "|" + sign);
        EXPECT_EQ(services->calls, std::vector<std::string>{c.handOff});
        EXPECT_EQ(root->presentedViewController() == nullptr, c.closesScreens);
    }
}

}  // namespace
