/*
 * Drives the screen that binds or unbinds a phone through its two steps: asking for a code, whose
 * reply leaves a token in the screen, then committing the code with that token. The fake server
 * records what was sent and supplies the replies, and time is moved by hand to reach the countdown
 * and the delayed return. The shared user's phone is both input and result: it is set before a
 * screen opens and checked after the commit. The later tests cover replies that arrive once the
 * screen has been left or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform_sdk/Class/View/AccountCenter/QeBindingPhoneViewController.h"
#include "platform_sdk/Class/View/AccountCenter/QeChangePasswordViewController.h"
#include "runtime/foundation/Log.h"
#include "tests/platform_sdk/Class/View/AccountCenter/AccountFormFixture.h"

namespace {

// Adds the opening and closing of this one screen to the account form fixture, so that a table of
// cases can run in a single test.
class BindingPhoneScreenTest : public AccountFormFixture {
protected:
    // True opens the screen for binding, false for unbinding. The user's phone has to be set
    // before this call, because the unbinding screen shows and sends the stored number.
    std::shared_ptr<QeBindingPhoneViewController> open(bool binding) {
        auto screen = std::make_shared<QeBindingPhoneViewController>(binding);
        push(screen);
        return screen;
    }
    // Dismisses from the root, so the whole container goes and not just this screen, then drains
    // the loop so that nothing queued by one case runs into the next.
    void close() {
        root->dismissViewControllerAnimated(false);
        drainMainLoop();
    }
    // A code asked for and its reply read: the screen then holds the server's token.
    void getCode(const QeBindingPhoneViewController& screen) {
        // Needs a valid number first, typed when binding or stored when unbinding; otherwise the
        // tap ends in an alert and there is no token.
        screen.verificationCodeButton()->sendTouchUpInside();
        waitForReplies();
    }
};

// Checks the screen as first shown, before any request.
TEST_F(BindingPhoneScreenTest, EachModeShowsItsTitleAndPhone) {
    struct Case {
        const char* name;
        bool binding;
        std::optional<std::string> storedPhone;
        std::string title, shownPhone;
        bool phoneEditable;
    };
    // The mask keeps the first three characters, puts four stars for the next four and appends
    // whatever follows: 13812345678 gives 138, ****, 5678, and a twelfth digit simply lengthens
    // the tail. Shorter numbers still get four stars, so "13" becomes "13****". An empty or unset
    // phone gives an empty field and no stars.
    const Case cases[] = {
        {"bind", true, std::nullopt, "绑定手机", "", true},
        {"unbind", false, "13812345678", "解绑手机", "138****5678", false},
        {"unbind, longer number", false, "138123456789", "解绑手机", "138****56789", false},
        {"unbind, five digits", false, "13812", "解绑手机", "138****", false},
        {"unbind, two digits", false, "13", "解绑手机", "13****", false},
        {"unbind, no phone", false, "", "解绑手机", "", false},
        {"unbind, phone never set", false, std::nullopt, "解绑手机", "", false},
    };
    for (const Case& c : cases) {
        QUser::shareInstance().phone = c.storedPhone;
        const auto screen = open(c.binding);
        EXPECT_EQ(screen->navigationItem().title, c.title) << c.name;
        EXPECT_EQ(screen->commitButton()->title(), c.title) << c.name;
        EXPECT_EQ(screen->userNameTextField()->text(), "账号：player1") << c.name;
        EXPECT_EQ(screen->phoneNumberTextField()->text(), c.shownPhone) << c.name;
        // When unbinding, the field holds the masked text, which is not a number that could be
        // edited or sent.
        EXPECT_EQ(screen->phoneNumberTextField()->isEnabled(), c.phoneEditable) << c.name;
        // The token comes with a code reply, so a new screen has none.
        EXPECT_EQ(screen->secret(), "") << c.name;
        EXPECT_FALSE(container->backButton()->isHidden()) << c.name;
        close();
    }
}

// Checks the layout first, then follows the countdown that a successful code request starts.
TEST_F(BindingPhoneScreenTest, CodeButtonSitsInThePhoneRowAndCountsSixtySeconds) {
    const auto screen = open(true);
    const auto button = screen->verificationCodeButton();
    EXPECT_EQ(button->superview(), screen->phoneNumberTextField()->superview());
    // The button starts where the text field ends, 16 + 214 = 230, and leaves 10 points free at
    // the right of a 320 point row.
    EXPECT_EQ(button->frame(), uikit::CGRectMake(230, 5, 80, 34));
    EXPECT_EQ(screen->phoneNumberTextField()->frame(), uikit::CGRectMake(16, 0, 214, 43));
    EXPECT_EQ(screen->verificationCodeTextField()->superview()->frame(), uikit::CGRectMake(0, 123, 320, 44));
    EXPECT_EQ(button->title(), "获取验证码");
    // While disabled the button has no title of its own, since the count label draws the text in
    // its place.
    EXPECT_EQ(button->titleForState(uikit::UIControlState::Disabled), "");
    EXPECT_EQ(button->backgroundImageForState(uikit::UIControlState::Disabled)->name(),
              "Qel_Image.bundle/qel_captcha_btn_on");

    type(*screen->phoneNumberTextField(), "13812345678");
    getCode(*screen);
    EXPECT_EQ(lastAlert()->title(), "提示");
    EXPECT_EQ(lastAlert()->message(), "ok");
    // The waiting overlay has to be gone by the time the alert with the server's message is up.
    EXPECT_EQ(overlayOn(screen->view()), nullptr);
    EXPECT_EQ(screen->secret(), "token");
    struct Tick {
        double at;
        std::string label;
        bool enabled;
    };
    // After t seconds the label shows 60 - t, so 59 seconds give (1). At 60 the button is enabled
    // again and the label hidden, which is why that row's text is not compared.
    const Tick ticks[] = {
        {0, "获取验证码\r\n(60)", false},
        {1, "获取验证码\r\n(59)", false},
        {59, "获取验证码\r\n(1)", false},
        {60, "", true},
    };
    double now = 0;
    for (const Tick& tick : ticks) {
        // advance() takes a step and not a moment, so the steps here are 0, 1, 58 and 1 seconds.
        advance(tick.at - now);
        now = tick.at;
        EXPECT_EQ(button->isEnabled(), tick.enabled) << tick.at;
        EXPECT_EQ(button->countLabel()->isHidden(), tick.enabled) << tick.at;
        if (!tick.enabled) {
            EXPECT_EQ(button->countLabel()->text(), tick.label) << tick.at;
        }
    }
}

// Checks that wrong input is stopped in the screen, with one alert and no request.
TEST_F(BindingPhoneScreenTest, BadInputAlertsAndSendsNothing) {
    struct Case {
        const char* name;
        bool binding;
        std::string phone, code;
        bool withToken;  // a code reply came first
        bool commit;     // else the code button
        std::string message;
    };
    // A "|" is refused because the values sent are joined with it; "138|2345678" has eleven
    // characters and starts with 1, so length and first digit alone would let it pass. In the last
    // row the token was given for a good number which then lost a digit, so the commit has to
    // check the number again.
    const Case cases[] = {
        {"bind, no phone", true, "", "", false, false, "手机号码不能为空"},
        {"bind, ten digits", true, "1381234567", "", false, false, "手机号码格式不正确"},
        {"bind, not starting with 1", true, "23812345678", "", false, false, "手机号码格式不正确"},
        {"bind, a letter", true, "1381234567a", "", false, false, "手机号码格式不正确"},
        {"bind, a separator", true, "138|2345678", "", false, false, "手机号码格式不正确"},
        {"unbind, no stored phone", false, "", "", false, false, "手机号码不能为空"},
        {"commit without a code", true, "13812345678", "", true, true, "验证码不能为空"},
        {"commit with a separator in the code", true, "13812345678", "12|3", true, true, "验证码不能为空"},
        {"commit before any code reply", true, "13812345678", "4321", false, true,
         "验证码无效或已过期,请重新获取！"},
        {"commit after the number was spoilt", true, "1381234567", "4321", true, true, "手机号码格式不正确"},
    };
    for (const Case& c : cases) {
        // The unbinding case needs a phone that is stored but empty, so that the missing number is
        // what stops it.
        QUser::shareInstance().phone = c.binding ? std::nullopt : std::optional<std::string>("");
        const auto screen = open(c.binding);
        // A valid number fetches the token, and the field is then emptied so that the case's own
        // number is not added to it.
        if (c.withToken) {
            type(*screen->phoneNumberTextField(), "13812345678");
            getCode(*screen);
            screen->phoneNumberTextField()->setText("");
        }
        // Taken after the code request, which would otherwise count as sent by the bad input.
        const std::size_t sent = server.calls().size();
        type(*screen->phoneNumberTextField(), c.phone);
        type(*screen->verificationCodeTextField(), c.code);
        // The code reply raised an alert of its own, so the check is for one more and not for a
        // total.
        const std::size_t before = alertCount();
        (c.commit ? screen->commitButton() : screen->verificationCodeButton())->sendTouchUpInside();
        ASSERT_EQ(alertCount(), before + 1) << c.name;
        EXPECT_EQ(lastAlert()->title(), "提示") << c.name;
        EXPECT_EQ(lastAlert()->message(), c.message) << c.name;
        EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), 0u) << c.name;
        EXPECT_EQ(server.calls().size(), sent) << c.name;
        close();
    }
}

// Runs both modes from the code request to the return to the account centre.
TEST_F(BindingPhoneScreenTest, ConfirmedCodeBindsOrUnbindsThenGoesBack) {
    struct Case {
        const char* name;
        bool binding;
        std::optional<std::string> storedPhone;
        std::string typedPhone;
        std::string codeValue;
        int commitType;
        std::string commitValue;
        std::string debugLine;
        uikit::MBProgressHUDMode overlayMode;
        std::string phoneAfter;
    };
    // The code request carries name, phone and mode, 1 for binding and 2 for unbinding. The commit
    // carries name, phone, code, mode and token, and goes out under its own type, 7 or 8. The two
    // modes also differ in the overlay shown at the end.
    const Case cases[] = {
        {"bind", true, std::nullopt, "13812345678", "player1|13812345678|1", 7,
         "player1|13812345678|4321|1|token", "qelplay--请求绑定手机", uikit::MBProgressHUDMode::Text,
         "13812345678"},
        {"unbind", false, "13900001111", "", "player1|13900001111|2", 8, "player1|13900001111|4321|2|token",
         "qelplay--请求解绑手机", uikit::MBProgressHUDMode::Indeterminate, ""},
    };
    // The request lines looked for in the log are debug output.
    QGameData::shareInstance().debug = true;
    for (const Case& c : cases) {
        QUser::shareInstance().phone = c.storedPhone;
        const auto screen = open(c.binding);
        type(*screen->phoneNumberTextField(), c.typedPhone);
        screen->verificationCodeButton()->sendTouchUpInside();
        ASSERT_NE(overlayOn(screen->view()), nullptr) << c.name;
        EXPECT_EQ(overlayOn(screen->view())->labelText(), "正在请求") << c.name;
        waitForReplies();
        // When unbinding, the stored number goes out in full although the field shows it masked.
        EXPECT_EQ(valuesOfType(12).back(), c.codeValue) << c.name;

        type(*screen->verificationCodeTextField(), "4321");
        // Cleared after the code step, so the line found next belongs to the commit.
        foundation::Log::clear();
        screen->commitButton()->sendTouchUpInside();
        EXPECT_TRUE(foundation::Log::contains(c.debugLine)) << c.name;
        EXPECT_EQ(overlayOn(screen->view())->labelText(), "正在请求") << c.name;
        waitForReplies();
        EXPECT_EQ(valuesOfType(c.commitType).back(), c.commitValue) << c.name;
        // Looked up again because the overlay now shows the server's message instead of the
        // waiting text.
        const auto overlay = overlayOn(screen->view());
        ASSERT_NE(overlay, nullptr) << c.name;
        EXPECT_EQ(overlay->labelText(), "ok") << c.name;
        EXPECT_EQ(overlay->mode(), c.overlayMode) << c.name;
        EXPECT_EQ(overlay->hideDelay(), 1.0) << c.name;
        // The shared user changes as soon as the reply is read, before the screen goes back.
        // Unbinding leaves an empty text, not an unset phone.
        EXPECT_EQ(QUser::shareInstance().phone, c.phoneAfter) << c.name;

        // The return comes between 1.1 and 1.2 seconds after the reply, a little later than the
        // overlay's delay of 1 second.
        advance(1.1);
        EXPECT_EQ(container->topViewController(), screen) << c.name;
        advance(0.1);
        EXPECT_EQ(container->topViewController(), centre) << c.name;
        close();
    }
}

// A failure at either step must leave the screen as it was, so that the user can try again.
TEST_F(BindingPhoneScreenTest, FailedRepliesKeepTokenAndPhone) {
    struct Case {
        const char* name;
        int type;
        foundation::Value data;
        int code;
        std::string message;
    };
    // Two kinds of failure: a reply with code 1, whose own message is shown, and a reply with code
    // 0 whose data is not an object, which counts as failed and shows the general message.
    const Case cases[] = {
        {"code refused", 12, foundation::Dictionary{{"message", "号码已被绑定"}}, 1, "号码已被绑定"},
        {"code reply of a list", 12, foundation::Array{"token"}, 0, HttpManager::genericFailureMessage},
        {"bind refused", 7, foundation::Dictionary{{"message", "验证码错误"}}, 1, "验证码错误"},
        {"bind reply of a number", 7, 1, 0, HttpManager::genericFailureMessage},
    };
    for (const Case& c : cases) {
        server.setReplyData(c.type, c.data, c.code);
        QUser::shareInstance().phone.reset();
        const auto screen = open(true);
        type(*screen->phoneNumberTextField(), "13812345678");
        // The binding cases need a good code reply first, so their token is "token"; the code
        // cases start without one and must stay so.
        if (c.type != 12) {
            getCode(*screen);
        }
        const std::string token = screen->secret();
        type(*screen->verificationCodeTextField(), "4321");
        (c.type == 12 ? screen->verificationCodeButton() : screen->commitButton())->sendTouchUpInside();
        waitForReplies();
        EXPECT_EQ(overlayOn(screen->view()), nullptr) << c.name;
        EXPECT_EQ(lastAlert()->title(), "提示") << c.name;
        EXPECT_EQ(lastAlert()->message(), c.message) << c.name;
        EXPECT_EQ(screen->secret(), token) << c.name;
        EXPECT_EQ(QUser::shareInstance().phone, std::nullopt) << c.name;
        EXPECT_EQ(screen->phoneNumberTextField()->text(), "13812345678") << c.name;
        // A refused code starts no countdown, so the user can ask again at once.
        if (c.type == 12) {
            EXPECT_TRUE(screen->verificationCodeButton()->isEnabled()) << c.name;
        }
        // Longer than the 1.2 seconds a successful commit takes to go back.
        advance(2);
        EXPECT_EQ(container->topViewController(), screen) << c.name;
        // Puts the normal reply back, as the binding cases that follow the code cases need type 12
        // to succeed.
        server.setReplyData(c.type, server.cannedData(c.type));
        close();
    }
}

// Leaves the screen with a code request under way, first with the screen still held by the test,
// then with it destroyed.
TEST_F(BindingPhoneScreenTest, AScreenThatWentAwayHearsNothing) {
    auto screen = open(true);
    type(*screen->phoneNumberTextField(), "13812345678");
    screen->verificationCodeButton()->sendTouchUpInside();
    container->backButtonClicked();
    waitForReplies();
    EXPECT_EQ(alertCount(), 0u);
    // The late reply is dropped whole: no token is stored and no countdown starts.
    EXPECT_EQ(screen->secret(), "");
    EXPECT_TRUE(screen->verificationCodeButton()->isEnabled());

    screen = open(true);
    type(*screen->phoneNumberTextField(), "13812345678");
    screen->verificationCodeButton()->sendTouchUpInside();
    // Makes sure a request is really pending, or the zero below would prove nothing.
    ASSERT_EQ(HttpManager::getInstance().registeredRequestCount(), 1u);
    // Popped without animation and then released here, the screen loses its last owner, and its
    // pending request has to leave the manager with it, before any reply.
    container->popViewControllerAnimated(false);
    screen.reset();
    EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), 0u);
}

// Unlike a code request, a commit changes the account on the server, so its result has to reach
// the shared user even when the screen is gone.
TEST_F(BindingPhoneScreenTest, ABindOrUnbindAcceptedAfterTheScreenWentAwayIsKeptSilently) {
    struct Case {
        const char* name;
        bool binding;
        std::optional<std::string> storedPhone;
        std::string typedPhone;
        std::string phoneAfter;
    };
    const Case cases[] = {
        {"bind", true, std::nullopt, "13812345678", "13812345678"},
        {"unbind", false, "13900001111", "", ""},
    };
    for (const Case& c : cases) {
        QUser::shareInstance().phone = c.storedPhone;
        auto screen = open(c.binding);
        type(*screen->phoneNumberTextField(), c.typedPhone);
        getCode(*screen);
        type(*screen->verificationCodeTextField(), "4321");
        // Held from here on, because the code request before it needs its reply.
        server.http().holdRequests();
        const std::size_t before = server.http().requestCount();
        screen->commitButton()->sendTouchUpInside();
        // Waits until the commit has reached the server, so that leaving the screen cannot come
        // before the sending.
        ASSERT_TRUE(server.http().waitForRequests(before + 1)) << c.name;
        container->backButtonClicked();
        drainMainLoop();
        // Taken late, since the code reply has already raised an alert.
        const std::size_t alertsBefore = alertCount();
        // With the screen released before the reply, the phone can't be updated by way of the
        // screen.
        screen.reset();
        server.http().releaseRequests();
        waitForReplies();

        EXPECT_EQ(QUser::shareInstance().phone, c.phoneAfter) << c.name;
        EXPECT_EQ(alertCount(), alertsBefore) << c.name;
        close();
    }
}

// Calls the actions on screens that were not pushed, so the checks and their alerts have to work
// from fields nobody has opened or typed in.
TEST_F(BindingPhoneScreenTest, ActionsOnScreensNeverShownAlertAsUsual) {
    const auto binding = std::make_shared<QeBindingPhoneViewController>(true);
    binding->verificationCodeButtonPressedDown();
    EXPECT_EQ(lastAlert()->message(), "手机号码不能为空");
    const auto password = std::make_shared<QeChangePasswordViewController>();
    password->commitButtonPressedDown();
    EXPECT_EQ(lastAlert()->message(), "密码长度必须在6-20之间！");
}

}  // namespace
