/*
 * Checks the payment-way screen without a server: the rows and labels it shows, the client checks
 * made before a request, and what it does with a UnionPay result. Replies are passed straight to
 * the screen's own HTTP callback, and the payment libraries are replaced by
 * RecordingPaymentServices, whose flags the tests set and whose stored callback they call. Results
 * come out in four places: the alert list, the recorder's calls, the delegate's payments and the
 * closing notification.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/Class/API/HttpRequestIdentifier.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "platform_sdk/Class/View/Pay/QPaymentServices.h"
#include "platform_sdk/Class/View/Pay/QePaymentWayViewController.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/platform_sdk/Class/View/Pay/RecordingPaymentServices.h"
#include "tests/platform_sdk/PlatformDoubles.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

// The type follows from the name, so a test can't pair a name with the wrong way.
QPayItem payItem(const std::string& name) {
    QPayItem item;
    item.name = name;
    item.payType = QPayItem::payTypeForName(name);
    return item;
}

class PaymentWayScreenTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        uikit::UIScreen::mainScreen().setBoundsForTesting(uikit::CGRectMake(0, 0, 320, 480));
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        QPaymentServices::install(services);
        QelPlatform::sharedInstance().setDelegate(delegate);
        // The order fixes the row numbers used below: 1 is tenpay and 3 is wechat.
        QGameData::shareInstance().money = {payItem("支付宝"), payItem("财付通"), payItem("储蓄卡"),
                                            payItem("微信支付"), payItem("点卡")};
        QGameData::shareInstance().amount = 12.5F;
        screen = std::make_shared<QePaymentWayViewController>(std::nullopt);
        container = std::make_shared<QeNavigationViewController>(screen);
        root->presentViewController(container, false);
        // Loads the view first and then announces it by hand, the order in which UIKit does it.
        screen->view();
        screen->viewWillAppear(false);
    }
    void TearDown() override {
        QPaymentServices::install(nullptr);
        PlatformFixture::TearDown();
    }

    // Null when nothing was shown yet. The list is not emptied between cases, so a non-null alert
    // may be an older one and its message has to be compared too.
    static std::shared_ptr<uikit::UIAlertView> lastAlert() {
        const auto& alerts = uikit::UIAlertView::shownAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }

    std::shared_ptr<RecordingPaymentServices> services = std::make_shared<RecordingPaymentServices>();
    std::shared_ptr<PlatformDelegateDouble> delegate = std::make_shared<PlatformDelegateDouble>();
    std::shared_ptr<uikit::UIWindow> window =
        std::make_shared<uikit::UIWindow>(uikit::CGRectMake(0, 0, 320, 480));
    std::shared_ptr<uikit::UIViewController> root = std::make_shared<uikit::UIViewController>();
    std::shared_ptr<QePaymentWayViewController> screen;
    std::shared_ptr<QeNavigationViewController> container;
};

// The tips start below the table, whose height depends on the number of ways: 90 + 40 * 5 + 15 =
// 305 for the five set up here. The amount is shown with two decimals, so 12.5 becomes 12.50, and
// the last way has no picture.
TEST_F(PaymentWayScreenTest, ListsTheWaysAndTheAmount) {
    const auto& cells = screen->tableView()->visibleCells();
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0]->textLabel()->text(), "支付宝");
    EXPECT_EQ(cells[4]->imageView()->image(), nullptr);
    EXPECT_EQ(screen->amountLabel()->text(), "充值金额：12.50元");
    EXPECT_EQ(screen->tipsLabel()->frame().origin.y, 90 + 40 * 5 + 15);
}

// The exception covers major version 7 alone, with or without a minor part; versions on both sides
// of it get the white background. "10.3" makes sure that two-digit versions land on the right
// side.
TEST_F(PaymentWayScreenTest, RowLabelsAreWhiteExceptOnSystem7) {
    struct Case {
        const char* systemVersion;
        bool white;
    };
    for (const Case& c : {Case{"6.1.3", true}, Case{"7", false}, Case{"7.1.2", false}, Case{"8.0", true},
                          Case{"10.3", true}}) {
        uikit::UIDevice::currentDevice().setSystemVersionForTesting(c.systemVersion);
        // Builds the cells again under the new version; those made earlier keep the background
        // they were given.
        screen->tableView()->reloadData();
        const auto& cells = screen->tableView()->visibleCells();
        ASSERT_FALSE(cells.empty()) << c.systemVersion;
        EXPECT_EQ(cells[0]->textLabel()->backgroundColor() == uikit::UIColor::whiteColor(), c.white)
            << c.systemVersion;
    }
}

// Picks a way whose client is missing or too old and expects an alert in place of a payment.
TEST_F(PaymentWayScreenTest, ClientChecksStopTheRequestWithTheirAlert) {
    struct Case {
        const char* name;
        int row;
        // The answers the recorder gives for this case. "wechat too old" needs wx true and wxApi
        // false, since a missing client has its own message.
        bool tenpay, wx, wxApi;
        std::string message;
    };
    const std::vector<Case> cases{
        {"tenpay missing", 1, false, true, true, "未安装支持安全支付服务的财付通客户端，是否现在去安装？"},
        {"wechat missing", 3, true, false, true, "未安装微信"},
        {"wechat too old", 3, true, true, false, "当前微信版本不支持支付"},
    };
    for (const Case& c : cases) {
        services->tenpayInstalled = c.tenpay;
        services->wxInstalled = c.wx;
        services->wxSupportsApi = c.wxApi;
        screen->tableView()->selectRowForTesting({0, c.row});
        // From the second case on an older alert satisfies this, so it is the differing messages
        // that prove a new one appeared.
        ASSERT_NE(lastAlert(), nullptr) << c.name;
        EXPECT_EQ(lastAlert()->message(), c.message) << c.name;
        EXPECT_EQ(lastAlert()->title(), "提示") << c.name;
    }
    const auto& alerts = uikit::UIAlertView::shownAlerts();
    // The first alert belongs to the tenpay case. Its button 1 accepts the offer to install and
    // leads to the store.
    alerts.front()->dismissWithClickedButtonIndex(1);
    // The calls were not cleared at any point in this test, so this also shows that none of the
    // three refused selections handed over a payment.
    EXPECT_EQ(services->calls, std::vector<std::string>{"tenpay store"});
}

// Runs four results through one screen. The fixture holds its own pointer to that screen, so it
// stays usable after the first case has closed the screens.
TEST_F(PaymentWayScreenTest, UnionPayResultIsReportedAndOnlySuccessClosesTheScreens) {
    const HttpRequestIdentifier unionPayRequest(QePaymentWayViewController::UnionPayRequest, {},
                                                std::nullopt);
    struct Case {
        const char* result;
        int reported;
        bool closes;
    };
    // The result text maps to the code given to the delegate: success 0, fail 1, cancel 2. An
    // unknown text such as "odd" is reported like a failure.
    for (const Case& c : {Case{"success", 0, true}, Case{"fail", 1, false}, Case{"cancel", 2, false},
                          Case{"odd", 1, false}}) {
        int closeNotices = 0;
        // Registered anew for each case because the block refers to that pass's local counter; it
        // must be removed again before the counter goes out of scope.
        foundation::NotificationCenter::defaultCenter().addObserver(
            this, QePaymentWayViewController::viewWillCloseNotification, nullptr,
            [&closeNotices](const foundation::Notification&) { ++closeNotices; });
        services->calls.clear();
        // Stands in for the server's reply. The transaction number in "tn" has to arrive at
        // UnionPay unchanged.
        screen->httpRequestDataDidRequestWithData(unionPayRequest,
                                                  foundation::Value(foundation::Dictionary{{"tn", "TN42"}}),
                                                  QePaymentWayViewController::UnionPayRequest, std::nullopt);
        // Fatal, because the callback used on the next line is set by this very call.
        ASSERT_EQ(services->calls, std::vector<std::string>{"unionpay TN42 00"}) << c.result;
        services->unionPayResult(c.result);
        foundation::NotificationCenter::defaultCenter().removeObserver(this);
        // The delegate's list grows over the cases, so back() below is the newest report.
        ASSERT_FALSE(delegate->payments.empty()) << c.result;
        EXPECT_EQ(delegate->payments.back().result, c.reported) << c.result;
        EXPECT_EQ(delegate->payments.back().rechargeType, 1) << c.result;
        EXPECT_EQ(closeNotices, c.closes ? 1 : 0) << c.result;
    }
    // A reply without "tn" can't start a payment. The last alert says so.
    screen->httpRequestDataDidRequestWithData(unionPayRequest, foundation::Value(foundation::Dictionary{}),
                                              QePaymentWayViewController::UnionPayRequest, std::nullopt);
    EXPECT_EQ(lastAlert()->message(), "生成订单流水号失败");
}

}  // namespace
