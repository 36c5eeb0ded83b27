/*
 * Drives the recharge amount screen through its buttons, its text field and its tap recognizer,
 * then looks at what reached QGameData, the shown alerts and the navigation stack. Most tests call
 * open(), which builds a new screen in a new container and presents it from root; tests that open
 * once per case dismiss it at the end of the pass so that root is free again. QGameData, QUser and
 * UIDevice are shared singletons, so a case sets the values it depends on before it opens or
 * confirms. The last test skips open() and reaches the screen through the QelPlatform facade
 * instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "platform_sdk/Class/View/Login/QeLoginScreenFactory.h"
#include "platform_sdk/Class/View/Pay/QPaymentAmountText.h"
#include "platform_sdk/Class/View/Pay/QePaymentAmountViewController.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

// The amount screen at the root of the SDK's container on a 320 x 480 phone; the next screen is
// a plain controller whose making is recorded.
class PaymentAmountScreenTest : public PlatformFixture {
protected:
    // The screen size is set before the window is shown, so whatever reads the bounds during
    // layout finds 320 x 480.
    void SetUp() override {
        PlatformFixture::SetUp();
        uikit::UIScreen::mainScreen().setBoundsForTesting(uikit::CGRectMake(0, 0, 320, 480));
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }

    // Replaces screen and container with new ones. No id at all and an empty id are different
    // inputs here: an empty one still counts as a custom payer. The view is loaded and sized
    // before viewDidAppear is called by hand, so the tests need no presentation animation.
    void open(QNullableText customId = std::nullopt) {
        screen = std::make_shared<QePaymentAmountViewController>(
            std::move(customId), [this](const QNullableText& id) -> std::shared_ptr<uikit::UIViewController> {
                // Called when the amount is accepted; an empty nextScreenIds therefore shows that
                // no next screen was asked for.
                nextScreenIds.push_back(id);
                return std::make_shared<uikit::UIViewController>();
            });
        container = std::make_shared<QeNavigationViewController>(screen);
        root->presentViewController(container, false);
        screen->view()->setFrame(uikit::CGRectMake(0, 0, 320, 416));
        screen->viewDidAppear(false);
    }

    // Types as a keyboard would: each replacement at the end of the text, asking the filter.
    void type(const std::vector<std::string>& replacements) const {
        const auto field = screen->amountTextField();
        for (const std::string& replacement : replacements) {
            // An empty range at the end means insertion. The end is measured again for each
            // replacement, in UTF-16 units as NSRange counts: typing "5" and then "0" uses {0, 0}
            // and then {1, 0}.
            field->typeText(uikit::NSRange{uikit::utf16Length(field->text()), 0}, replacement);
        }
    }

    // The list keeps alerts from earlier cases, so callers compare the count before and after an
    // action instead of expecting a fixed number.
    static std::size_t alertCount() { return uikit::UIAlertView::shownAlerts().size(); }

    std::shared_ptr<uikit::UIWindow> window =
        std::make_shared<uikit::UIWindow>(uikit::CGRectMake(0, 0, 320, 480));
    std::shared_ptr<uikit::UIViewController> root = std::make_shared<uikit::UIViewController>();
    std::shared_ptr<QePaymentAmountViewController> screen;
    std::shared_ptr<QeNavigationViewController> container;
    std::vector<QNullableText> nextScreenIds;
};

// Asks the filter directly, without going through typeText, so an accepted replacement leaves the
// field as it was and a case can name any range, including ones a keyboard at the end of the text
// would never produce.
TEST_F(PaymentAmountScreenTest, TypingAcceptsDigitsWithNoLeadingZero) {
    struct Case {
        const char* name;
        std::string before;
        uikit::NSRange range;
        std::string replacement;
        bool accepted;
    };
    // The replacement is judged by its first character and by where it goes. "12ab" passes because
    // it begins with 1, while "a12" fails. A zero is refused at position 0 even when digits follow
    // it, since "5" would become "05", but is fine at position 1. An empty replacement is a
    // deletion and passes. The full-width five is several bytes in UTF-8 and is not an ASCII
    // digit.
    const std::vector<Case> cases{
        {"zero first", "", {0, 0}, "0", false},
        {"one to nine first", "", {0, 0}, "5", true},
        {"zero after a digit", "5", {1, 0}, "0", true},
        {"letter", "5", {1, 0}, "a", false},
        {"deletion", "10", {0, 1}, "", true},
        {"paste judged by its first character", "3", {1, 0}, "12ab", true},
        {"paste with a letter first", "3", {1, 0}, "a12", false},
        {"zero inserted before digits", "5", {0, 0}, "0", false},
        {"full-width digit", "", {0, 0}, "５", false},
    };
    open();
    const auto field = screen->amountTextField();
    for (const Case& c : cases) {
        field->setText(c.before);
        EXPECT_EQ(screen->textFieldShouldChangeCharactersInRange(*field, c.range, c.replacement), c.accepted)
            << c.name;
    }
}

// Follows an amount from button or keyboard through the confirm button. An accepted amount is
// stored and opens the next screen with the payer's id; a refused one leaves the stored amount at
// 0, shows one alert and pushes nothing.
TEST_F(PaymentAmountScreenTest, ConfirmStoresWholeYuanOrRefusesWithTheUntitledAlert) {
    struct Case {
        const char* name;
        std::vector<std::string> typed;
        // Index into the screen's amount buttons, pressed after any typing.
        int pickedButton;    // -1: none
        float storedAmount;  // 0: refused
        // Needed to get a lone 0 into the field: the filter refuses it as a first character, but
        // deleting the 1 of "10" leaves it there.
        bool deletesFirstDigit = false;
    };
    // The limits come from fen held in 32 bits and yuan held in a float. 16777216 is 2^24 and
    // gives 1677721600 fen. 16777217 is odd and above 2^24, so a float can't hold it. 21474836
    // yuan would be 2147483600 fen, which fits an int, but the single-precision product rounds up
    // to 2^31 and no longer does. "3" followed by "12ab" leaves "312ab", of which the leading
    // digits 312 count.
    const std::vector<Case> cases{
        {"picked 200", {}, 5, 200},
        {"picked 5000", {}, 9, 5000},
        {"typed 5 then 0", {"5", "0"}, -1, 50},
        {"paste after a digit takes the leading digits", {"3", "12ab"}, -1, 312},
        {"empty", {}, -1, 0},
        {"zero is no amount", {"1", "0"}, -1, 0, true},
        {"large amount exact in fen", {"16777216"}, -1, 16777216},
        {"fen past 32 bits", {"21474836"}, -1, 0},
        {"yuan not exact in single precision", {"16777217"}, -1, 0},
        {"many digits", {"99999999999999999999999"}, -1, 0},
    };
    for (const Case& c : cases) {
        // The singleton keeps the amount of the previous case; without this reset a refused case
        // could not show that nothing was stored.
        QGameData::shareInstance().amount = 0;
        nextScreenIds.clear();
        open("custom-7");
        type(c.typed);
        if (c.deletesFirstDigit) {
            // Deleting the leading digit of 10 leaves 0.
            screen->amountTextField()->typeText(uikit::NSRange{0, 1}, "");
            // Checks the setup itself, so that the refusal below is known to come from a 0 and not
            // from an empty field.
            ASSERT_EQ(screen->amountTextField()->text(), "0") << c.name;
        }
        if (c.pickedButton >= 0) {
            screen->amountButton(static_cast<std::size_t>(c.pickedButton))->sendTouchUpInside();
        }
        // Taken right before the press, so alerts of earlier cases are not counted.
        const std::size_t alertsBefore = alertCount();
        screen->confirmButton()->sendTouchUpInside();

        // A stored amount of 0 in the table stands for refusal, which works because 0 is never an
        // accepted amount.
        if (c.storedAmount > 0) {
            EXPECT_EQ(QGameData::shareInstance().amount, c.storedAmount) << c.name;
            EXPECT_EQ(alertCount(), alertsBefore) << c.name;
            // Fatal, because front() on an empty vector is undefined.
            ASSERT_EQ(nextScreenIds.size(), 1u) << c.name;
            EXPECT_EQ(nextScreenIds.front(), QNullableText("custom-7")) << c.name;
            // The amount screen stays at the bottom of the stack with the next screen on top of
            // it; after a refusal it is alone.
            EXPECT_EQ(container->viewControllers().size(), 2u) << c.name;
        } else {
            EXPECT_EQ(QGameData::shareInstance().amount, 0) << c.name;
            // Fatal as well: back() below needs at least one alert.
            ASSERT_EQ(alertCount(), alertsBefore + 1) << c.name;
            EXPECT_EQ(uikit::UIAlertView::shownAlerts().back()->title(), "") << c.name;
            EXPECT_EQ(uikit::UIAlertView::shownAlerts().back()->message(), "请选择或输入金额") << c.name;
            EXPECT_TRUE(nextScreenIds.empty()) << c.name;
            EXPECT_EQ(container->viewControllers().size(), 1u) << c.name;
        }
        // Leaves root presenting nothing, ready for the next open().
        root->dismissViewControllerAnimated(false);
    }
}

// Presses all the buttons on one screen, so each press also has to replace the amount the previous
// one left in the field.
TEST_F(PaymentAmountScreenTest, PickingPutsTheAmountIntoTheField) {
    open();
    for (std::size_t i = 0; i < QePaymentAmountViewController::amounts.size(); ++i) {
        screen->amountButton(i)->sendTouchUpInside();
        EXPECT_EQ(screen->amountTextField()->text(),
                  std::to_string(QePaymentAmountViewController::amounts[i]));
    }
    // Button 7 is in the third column of the second row, five to a row: x = 20 + 59 * 2 = 138 and
    // y = 11 + 38 = 49. An index past the first row checks both steps of the grid at once.
    EXPECT_EQ(screen->amountButton(7)->frame(), uikit::CGRectMake(20 + 59 * 2, 11 + 38, 56, 30));
    // UIKit's light grey, and its orange while pressed.
    EXPECT_EQ(screen->amountButton(0)->titleColorForState(uikit::UIControlState::Normal),
              uikit::UIColor::colorWithRGBA(2 / 3.0, 2 / 3.0, 2 / 3.0, 1));
    EXPECT_EQ(screen->amountButton(0)->titleColorForState(uikit::UIControlState::Highlighted),
              uikit::UIColor::colorWithRGBA(1, 0.5, 0, 1));
}

// Runs one full editing round per device: focus moves the view and adds the recognizer, the tap
// resigns focus, and both changes are undone. The phone moves up by 44 points and the pad stays in
// place, yet both get the recognizer.
TEST_F(PaymentAmountScreenTest, EditingShiftsThePhoneViewAndAddsTheTapThatEndsIt) {
    struct Case {
        const char* name;
        const char* model;
        double shiftedY;
    };
    for (const Case& c : {Case{"phone", "iPhone", -44}, Case{"pad", "iPad", 0}}) {
        // Set before open(), so the screen sees this model during its whole life.
        uikit::UIDevice::currentDevice().setModelForTesting(c.model);
        open();
        const auto view = screen->view();
        // Measured after open() has placed the view, so the checks concern the shift and not the
        // absolute position.
        const double startY = view->frame().origin.y;
        ASSERT_TRUE(screen->amountTextField()->becomeFirstResponder()) << c.name;
        EXPECT_TRUE(screen->hasTapRecognizer()) << c.name;
        EXPECT_EQ(view->gestureRecognizers().size(), 1u) << c.name;
        EXPECT_EQ(view->frame().origin.y, startY + c.shiftedY) << c.name;

        // The cast is unchecked and relies on the tap recognizer being the view's one recognizer,
        // as just expected. The local pointer also keeps it alive while its own handling removes
        // it from the view.
        const auto tap =
            std::static_pointer_cast<uikit::UITapGestureRecognizer>(view->gestureRecognizers().front());
        tap->tapForTesting();
        EXPECT_FALSE(screen->amountTextField()->isFirstResponder()) << c.name;
        EXPECT_FALSE(screen->hasTapRecognizer()) << c.name;
        EXPECT_TRUE(view->gestureRecognizers().empty()) << c.name;
        EXPECT_EQ(view->frame().origin.y, startY) << c.name;
        root->dismissViewControllerAnimated(false);
    }
}

// The three inputs come from different places: the name from QUser, the prompt from QGameData and
// the custom id from the constructor.
TEST_F(PaymentAmountScreenTest, GreetsThePlayerButNotACustomPayerAndShowsThePrompt) {
    struct Case {
        const char* name;
        QNullableText userName;
        QNullableText customId;
        QNullableText prompt;
        std::string greeting;
        std::string tips;
    };
    // A missing prompt leaves its line empty instead of dropping it, hence the two newlines in a
    // row. The last case passes an empty custom id while alice is logged in: having an id at all
    // is enough to suppress the greeting.
    const std::vector<Case> cases{
        {"logged in", "alice", std::nullopt, "满100送10", "alice，欢迎您",
         "温馨提示\n满100送10\n充值中遇到问题，可联系Qel客服"},
        {"nobody", std::nullopt, std::nullopt, std::nullopt, "您还未登录",
         "温馨提示\n\n充值中遇到问题，可联系Qel客服"},
        {"custom payer", "alice", "", "p", "", "温馨提示\np\n充值中遇到问题，可联系Qel客服"},
    };
    for (const Case& c : cases) {
        // Both singletons are filled before open(), because the labels are read straight
        // afterwards with nothing to refresh them.
        QUser::shareInstance().name = c.userName;
        QGameData::shareInstance().prompt = c.prompt;
        open(c.customId);
        EXPECT_EQ(screen->userNameLabel()->text(), c.greeting) << c.name;
        EXPECT_EQ(screen->tipsLabel()->text(), c.tips) << c.name;
        EXPECT_EQ(screen->navigationItem().title, "充值金额") << c.name;
        root->dismissViewControllerAnimated(false);
    }
}

// Covers the way a game gets here: a recharge whose amount is 0 leads to the amount screen first,
// carrying the custom user id along.
TEST_F(PaymentAmountScreenTest, FacadeShowsItForARechargeWithoutAmountWithTheBackButtonHidden) {
    QelPlatform::sharedInstance().setScreenFactory(std::make_shared<QeLoginScreenFactory>());
    QelPlatformRechargeInfo info;
    info.amount = 0;
    info.customUserId = "custom-1";
    QelPlatform::sharedInstance().payWithRechargeInfo(info);

    // The dynamic casts are part of the check: they give null if the facade presented something
    // else or put another screen at the front of the stack.
    const auto shown = std::dynamic_pointer_cast<QeNavigationViewController>(root->presentedViewController());
    ASSERT_NE(shown, nullptr);
    const auto amountScreen =
        std::dynamic_pointer_cast<QePaymentAmountViewController>(shown->viewControllers().front());
    ASSERT_NE(amountScreen, nullptr);
    EXPECT_EQ(amountScreen->customId(), QNullableText("custom-1"));
    // Called by hand, as in open(), before the back button is examined.
    amountScreen->viewDidAppear(false);
    EXPECT_TRUE(shown->backButton()->isHidden());
}

}  // namespace
