/*
 * Checks the prepaid card form from typed input to the result the game's delegate receives. The
 * order's amount and two flags are placed in the shared game data before a form is built, and they
 * decide whether a face value must be picked and which request type carries the order. The tests
 * then act as a player, turning the picker, typing and confirming, and compare the server's
 * recorded calls, the alerts, the log and the delegate's payments. Card data and signature must
 * reach the server but stay out of the log. Further tests cover a rejected order and a form
 * released before its reply.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/Public/QelPlatformSettings.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "platform_sdk/Class/View/Pay/QePaymentInfoViewController.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIPickerView.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIToolbar.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/platform_sdk/Class/View/Pay/TestOrder.h"
#include "tests/platform_sdk/PlatformDoubles.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform/FakePlatformApiServer.h"

namespace {

// The card form pushed over a root screen in the SDK's container, against the fake server.
class CardFormTest : public PlatformFixture {
protected:
    // The window shows the root before any form exists, since open presents its container on that
    // root. The API address, delegate and order live in shared objects, so they are set again for
    // each test.
    void SetUp() override {
        PlatformFixture::SetUp();
        installApiRoot(server.apiRootUrl());
        uikit::UIScreen::mainScreen().setBoundsForTesting(uikit::CGRectMake(0, 0, 320, 480));
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        QelPlatform::sharedInstance().setDelegate(delegate);
        setTestOrder();
        QGameData& game = QGameData::shareInstance();
        game.debug = true;
    }
    void TearDown() override {
        // Gives up just the fixture's own reference; a form still on the container's stack lives
        // on with it.
        form.reset();
        PlatformFixture::TearDown();
    }

    // The game data is written first so that the form finds it when it is built and its view
    // loads. The form is pushed over an empty controller in a new container, which lets a test pop
    // it as a back button would. The last two calls load the view and run its appearance step by
    // hand. Root must not be presenting anything, so loops have to get rid of the previous form
    // before calling this again.
    void open(int cardType, float amount, bool fixed, bool cardService) {
        QGameData::shareInstance().amount = amount;
        QGameData::shareInstance().isFixed = fixed;
        QGameData::shareInstance().sftPayFlag = cardService;
        form = std::make_shared<QePaymentInfoViewController>(cardType, std::nullopt);
        container = std::make_shared<QeNavigationViewController>(std::make_shared<uikit::UIViewController>());
        root->presentViewController(container, false);
        container->pushViewController(form, false);
        form->view();
        form->viewWillAppear(false);
    }
    // What a player's fingers do: the face field's picker turned to the row, then its bar's
    // "确定" (or not), and the card data typed key by key through the fields' delegate.
    void turnFacePicker(int row, bool done) const {
        // Focus comes first, as it would for a player. With done false the row is turned but never
        // confirmed, which the form treats as no choice.
        form->faceValueField()->becomeFirstResponder();
        ASSERT_TRUE(facePicker()->spinToRowForTesting(row, 0));
        if (done) {
            const auto bar =
                std::dynamic_pointer_cast<uikit::UIToolbar>(form->faceValueField()->inputAccessoryView());
            ASSERT_TRUE(bar);
            // The bar has two items and "确定" is the last, so the size is checked before back() is
            // tapped.
            ASSERT_EQ(bar->items().size(), 2u);
            ASSERT_TRUE(bar->items().back()->tap());
        }
    }
    // The cast gives null if the field's input view is not a picker; the callers use the result
    // without a check.
    std::shared_ptr<uikit::UIPickerView> facePicker() const {
        return std::dynamic_pointer_cast<uikit::UIPickerView>(form->faceValueField()->inputView());
    }
    // Each byte is sent as its own key, so the text has to be ASCII; a longer character would be
    // split. The result of typeText is ignored, so a refused key does not stop the rest. Empty
    // text merely moves the focus.
    static void type(uikit::UITextField& field, const std::string& text) {
        field.becomeFirstResponder();
        for (char key : text) {
            field.typeText(std::string(1, key));
        }
    }
    void fill(const std::string& number, const std::string& password) const {
        type(*form->cardNumberField(), number);
        type(*form->cardPasswordField(), password);
    }
    void waitForReplies() {
        ASSERT_TRUE(waitForPlatformReplies());
        // The form acts on some replies after a pause, so the clock moves on a second to let that
        // work run. A failed wait above returns from this helper alone, not from the calling test.
        foundation::RunLoop::main().advanceBy(1.0);
    }
    // Gives an empty string when no alert was shown, so callers need no check of their own.
    static std::string lastMessage() {
        const auto& alerts = uikit::UIAlertView::shownAlerts();
        return alerts.empty() ? std::string() : alerts.back()->message();
    }
    // The signed text is the request's order fields joined without bars, followed by the time and
    // the key. The amount 3000 and the card fields are sent but not signed. The time has to be the
    // very second the form put in its request.
    std::string signAt(const std::string& time) const {
        return PublicKit::md5("1001s1一区r7cbhttps://game.example/notify" + time + "secret");
    }

    testsupport::FakePlatformApiServer server{"1001", "2002"};
    std::shared_ptr<PlatformDelegateDouble> delegate = std::make_shared<PlatformDelegateDouble>();
    std::shared_ptr<uikit::UIWindow> window =
        std::make_shared<uikit::UIWindow>(uikit::CGRectMake(0, 0, 320, 480));
    std::shared_ptr<uikit::UIViewController> root = std::make_shared<uikit::UIViewController>();
    // Replaced by each call to open, like the form below.
    std::shared_ptr<QeNavigationViewController> container;
    std::shared_ptr<QePaymentInfoViewController> form;
};

TEST_F(CardFormTest, MissingOrRefusedInputGetsUntitledAlertsAndNothingIsSent) {
    struct Case {
        const char* name;
        bool fixed;
        float amount;
        // False turns the picker without confirming it, and true confirms the row.
        std::optional<bool> pickFaceWithDone;  // nothing: the picker is left alone
        std::string typedFace, number, password, message;
    };
    // A fixed order needs a face value confirmed in the picker; typing 50 does not count. A free
    // order needs no choice but an amount of at least one yuan, so 0.5 fails even after "确定". The
    // later rows satisfy the face value check, so the complaint moves on to the number and then
    // the password.
    const std::vector<Case> cases{
        {"fixed without a face value", true, 30, std::nullopt, "", "1234", "9876", "请选择充值卡面额"},
        {"picker turned without 确定", true, 30, false, "", "1234", "9876", "请选择充值卡面额"},
        {"face value typed, not picked", true, 30, std::nullopt, "50", "1234", "9876", "请选择充值卡面额"},
        {"free amount below a yuan", false, 0.5F, std::nullopt, "", "1234", "9876", "请选择充值卡面额"},
        {"free amount below a yuan, 确定 anyway", false, 0.5F, true, "", "1234", "9876", "请选择充值卡面额"},
        {"no card number", true, 30, true, "", "", "9876", "请输入充值卡卡号"},
        {"a bar in the card number", false, 30, std::nullopt, "", "|", "9876", "请输入充值卡卡号"},
        {"no password", false, 30, std::nullopt, "", "1234", "", "请输入充值卡密码"},
        {"a bar in the password", true, 30, true, "", "1234", "|", "请输入充值卡密码"},
    };
    for (const Case& c : cases) {
        open(QePaymentInfoViewController::MobileCard, c.amount, c.fixed, false);
        if (c.pickFaceWithDone) {
            turnFacePicker(3, *c.pickFaceWithDone);
        }
        // Comes after the picker, so a typed value is the last thing the face field receives; an
        // empty one leaves the picked value alone.
        type(*form->faceValueField(), c.typedFace);
        fill(c.number, c.password);
        form->confirmButton()->sendTouchUpInside();
        EXPECT_EQ(lastMessage(), c.message) << c.name;
        EXPECT_EQ(uikit::UIAlertView::shownAlerts().back()->title(), "") << c.name;
        // Frees the root, so that the next row's open can present again.
        root->dismissViewControllerAnimated(false);
    }
    // Checked once for all rows: none of them reached the server.
    EXPECT_TRUE(server.calls().empty());
}

TEST_F(CardFormTest, OrderGoesToTheChannelOfTheSettingsAndItsReplyIsTheResult) {
    struct Case {
        const char* name;
        int cardType;
        bool fixed, cardService;
        int type;
        std::string cardFields;    // between callbackInfo and notifyUrl
        std::string loggedFields;  // the same without the number and the password
    };
    // The card service flag selects type 19 whether or not the amount is fixed; without it, fixed
    // orders use type 20 and free ones 21. The operator's code follows the channel too: card type
    // 0 is SZX in one and CM in the other. A face value of 50 is sent as 5000, at the same scale
    // as the amount, where 30 becomes 3000. Free orders send 0 to the card service and no face
    // value at all on type 21.
    const std::vector<Case> cases{
        {"fixed, yeepay", 0, true, false, 20, "8600123456|5566778899|SZX|5000", "SZX,5000"},
        {"fixed, card service", 0, true, true, 19, "8600123456|5566778899|CM|5000", "CM,5000"},
        {"free, card service", 1, false, true, 19, "8600123456|5566778899|UC|0", "UC,0"},
        {"free, szfpay", 2, false, false, 21, "8600123456|5566778899|TELECOM", "TELECOM"},
    };
    for (const Case& c : cases) {
        open(c.cardType, 30, c.fixed, c.cardService);
        if (c.fixed) {
            EXPECT_EQ(facePicker()->titleForRowForComponent(3, 0), "50") << c.name;
            turnFacePicker(3, true);
            EXPECT_EQ(form->faceValueField()->text(), "50") << c.name;
            EXPECT_EQ(form->cardMoney(), 50) << c.name;
            EXPECT_EQ(uikit::UITextField::firstResponder(), nullptr) << c.name;
        } else {
            EXPECT_TRUE(form->faceValueField()->isHidden()) << c.name;
        }
        fill("8600123456", "5566778899");
        // Read just before the tap, so that it equals the time the form writes into the request
        // and signs.
        const std::string time = std::to_string(static_cast<long long>(clock().secondsSince1970()));
        // Without this, lines logged for an earlier row could satisfy the search below.
        foundation::Log::clear();
        form->confirmButton()->sendTouchUpInside();
        EXPECT_TRUE(foundation::Log::contains("qelplay--请求的数据：1001,3000,s1,一区,r7,cb," +
                                              c.loggedFields + ",https://game.example/notify," + time +
                                              "--PWD"))
            << c.name;
        waitForReplies();
        const auto calls = server.callsOfType(c.type);
        // Fatal because back() on an empty list is undefined. Two rows use type 19, so the last
        // call is the one that belongs to this row.
        ASSERT_FALSE(calls.empty()) << c.name;
        EXPECT_EQ(calls.back().value.value_or(""), "1001|3000|s1|一区|r7|cb|" + c.cardFields +
                                                       "|https://game.example/notify|" + time + "|" +
                                                       signAt(time))
            << c.name;
        EXPECT_EQ(lastMessage(), "订单提交成功，请耐心等待商品到账") << c.name;
        ASSERT_FALSE(delegate->payments.empty()) << c.name;
        EXPECT_EQ(delegate->payments.back().result, 0) << c.name;
        EXPECT_EQ(delegate->payments.back().rechargeType, 3) << c.name;
        // A successful reply closes the container by itself, which is why this loop does not
        // dismiss it before the next open.
        EXPECT_EQ(root->presentedViewController(), nullptr) << c.name;
        // Searched after the reply as well as the request, so nothing logged on the way back may
        // contain the card data or the signature either.
        for (const std::string& secret :
             {std::string("8600123456"), std::string("5566778899"), signAt(time)}) {
            EXPECT_FALSE(foundation::Log::contains(secret)) << c.name;
        }
    }
}

TEST_F(CardFormTest, TheCardsNameStandsOutInItsLabelFromIOS6) {
    struct Case {
        const char* name;
        const char* systemVersion;
        int cardType;
        const char* text;
        const char* coloured;  // nothing on a system without attributed text
    };
    const Case cases[] = {
        {"mobile", "6.1", QePaymentInfoViewController::MobileCard, "您选择了移动卡的充值方式", "移动卡"},
        {"telecom, iOS 8", "8.0", QePaymentInfoViewController::TelecomCard, "您选择了电信卡的充值方式",
         "电信卡"},
        {"unicom, iOS 5", "5.1.1", QePaymentInfoViewController::UnicomCard, "您选择了联通卡的充值方式",
         nullptr},
    };
    for (const Case& c : cases) {
        // Set before open, because the label's text is prepared while the form is being opened.
        uikit::UIDevice::currentDevice().setSystemVersionForTesting(c.systemVersion);
        open(c.cardType, 30, true, false);
        const auto label = form->cardLabel();
        EXPECT_EQ(label->text(), c.text) << c.name;
        // Fatal on a mismatch, so the attributed text is known to exist when it is read below. On
        // 5.1.1 the plain text has to do.
        ASSERT_EQ(label->attributedText().has_value(), c.coloured != nullptr) << c.name;
        if (c.coloured != nullptr) {
            const auto& runs = label->attributedText()->foregroundColorRuns();
            // One run means that just the card's name is coloured. In the mobile text it starts
            // after four characters and covers three.
            ASSERT_EQ(runs.size(), 1u) << c.name;
            EXPECT_EQ(label->attributedText()->substringWithRange(runs[0].range), c.coloured) << c.name;
            EXPECT_EQ(runs[0].color, uikit::UIColor::colorWithRGBA(249 / 255.0, 184 / 255.0, 68 / 255.0, 1))
                << c.name;
        }
        root->dismissViewControllerAnimated(false);
    }
}

TEST_F(CardFormTest, RejectedOrderReportsNetworkFailureAndKeepsTheForm) {
    // The status 5 comes with no message, and the player and the delegate get the general network
    // failure instead. A free order without the card service goes out as type 21, hence the reply
    // set for that type.
    server.setReplyData(21, foundation::Dictionary{}, 5);
    open(QePaymentInfoViewController::TelecomCard, 30, false, false);
    const auto picker = facePicker();
    ASSERT_EQ(picker->numberOfRowsInComponent(0), 2);
    // Here 50 is row 0, while the fixed orders for card type 0 have it in row 3, so a row number
    // cannot be carried from one form to another.
    EXPECT_EQ(picker->titleForRowForComponent(0, 0), "50");
    EXPECT_EQ(picker->titleForRowForComponent(1, 0), "100");
    fill("1234", "9876");
    form->confirmButton()->sendTouchUpInside();
    waitForReplies();
    ASSERT_EQ(delegate->payments.size(), 1u);
    EXPECT_EQ(delegate->payments.back().result, 1);
    EXPECT_EQ(delegate->payments.back().errorCode, 8000);
    EXPECT_EQ(delegate->payments.back().errorMessage, "网络请求失败");
    EXPECT_EQ(uikit::UIAlertView::shownAlerts().back()->title(), "");
    // The form stays open with its fields filled, so the player can try again without retyping the
    // card.
    EXPECT_NE(root->presentedViewController(), nullptr);
    EXPECT_EQ(form->cardNumberField()->text(), "1234");
}

TEST_F(CardFormTest, ReplyToAFormThatWentAwayIsDropped) {
    open(QePaymentInfoViewController::MobileCard, 30, false, false);
    fill("1234", "9876");
    form->confirmButton()->sendTouchUpInside();
    // Proves that the order is under way; otherwise the zero expected below would also hold if
    // nothing had been sent.
    ASSERT_EQ(HttpManager::getInstance().registeredRequestCount(), 1u);
    // Back while the order is on its way: nothing but the stack held the form.
    container->popViewControllerAnimated(false);
    // The pop released the stack's hold, so this is the last reference and the form is destroyed
    // here. Its pending request must be unregistered with it.
    form.reset();
    EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), 0u);
    // Gives the server's late answer time to arrive, so the checks below cover a reply that found
    // no form.
    waitForReplies();
    EXPECT_TRUE(delegate->payments.empty());
    EXPECT_NE(lastMessage(), "订单提交成功，请耐心等待商品到账");
}

}  // namespace
