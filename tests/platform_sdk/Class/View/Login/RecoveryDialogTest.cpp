/*
 * Checks the password recovery path through simulated taps and a scripted server, from the login
 * dialog to a new password. The fixture opens the dialogs on a root controller, the tests tap
 * buttons by tag, wait for replies, and compare the bar-separated request values and the alerts.
 * State gathered at one step feeds the next: the code reply's token goes out with the recovery
 * request, and the user id found afterwards goes out with the new password. The tests move time
 * with advance, so the countdown and the pauses between dialogs can be checked just before and at
 * their end.
 */
#include <gtest/gtest.h>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/View/Login/QeForgetPasswordViewController.h"
#include "platform_sdk/Class/View/Login/QeLoginViewController.h"
#include "platform_sdk/Class/View/Login/QeResetPasswordViewController.h"
#include "platform_sdk/Class/View/Login/QeTimerButton.h"
#include "tests/platform_sdk/Class/View/Login/LoginDialogFixture.h"

namespace {

class RecoveryDialogTest : public LoginDialogFixture {
protected:
    // The name typed at login is carried into recovery, which is why later requests start with
    // player1 although no test types it there. The null check is an EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    std::shared_ptr<QeForgetPasswordViewController> openedRecovery() {
        openLogin();
        dialog<QeLoginViewController>()->loginView()->fillTextfieldWithUserName("player1", "");
        tap(root->childViewControllers().front()->view(), QLoginView::ForgetTag);
        auto recovery = dialog<QeForgetPasswordViewController>();
        EXPECT_NE(recovery, nullptr);
        return recovery;
    }
};

TEST_F(RecoveryDialogTest, TheCountdownShowsEachSecondAndEnablesTheButtonAtTheEnd) {
    const auto button = std::make_shared<QeTimerButton>(uikit::CGRectMake(0, 0, 103, 35));
    button->setCount(60);
    button->startCount();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->countLabel()->isHidden());
    // While counting, the text sits in the count label and the button's own title is empty.
    EXPECT_EQ(button->currentTitle(), "");
    EXPECT_EQ(button->countLabel()->frame(), uikit::CGRectMake(0, 0, 103, 35));
    struct Tick {
        double at;
        std::string label;
        bool enabled;
    };
    double now = 0;
    // Ticks are absolute seconds but advance takes a step, so the loop moves by 0, 1, 58 and 1.
    // The label shows 60 minus the elapsed time: at 59 it reads 1, and at 60 it is hidden.
    for (const Tick& tick : {Tick{0, "获取验证码\r\n(60)", false}, Tick{1, "获取验证码\r\n(59)", false},
                             Tick{59, "获取验证码\r\n(1)", false}, Tick{60, "", true}}) {
        advance(tick.at - now);
        now = tick.at;
        EXPECT_EQ(button->isEnabled(), tick.enabled) << tick.at;
        if (!tick.enabled) {
            EXPECT_EQ(button->countLabel()->text(), tick.label) << tick.at;
        } else {
            EXPECT_TRUE(button->countLabel()->isHidden());
            EXPECT_FALSE(button->isCounting());
        }
    }
}

TEST_F(RecoveryDialogTest, CodeThenRecoveryThenNewPasswordLeadBackToLogin) {
    const auto recovery = openedRecovery();
    const auto view = recovery->forgetPasswordView();
    view->phoneField()->setText("13800000000");
    tap(recovery->view(), QForgetPasswordView::CodeTag);
    waitForReplies();
    EXPECT_EQ(valuesOfType(12), std::vector<std::string>{"player1|13800000000|0"});
    // This token returns as the last field of the recovery request below.
    EXPECT_EQ(recovery->secret(), "token");
    EXPECT_FALSE(view->codeButton()->isEnabled());

    view->codeField()->setText("4321");
    tap(recovery->view(), QForgetPasswordView::ConfirmTag);
    waitForReplies();
    EXPECT_EQ(valuesOfType(11), std::vector<std::string>{"player1|13800000000|4321|0|token"});
    // The recovery dialog stays up for one second after its reply: it is still there at 0.99 and
    // replaced at 1.00.
    advance(0.99);
    EXPECT_EQ(dialog<QeForgetPasswordViewController>(), recovery);
    advance(0.01);
    const auto reset = dialog<QeResetPasswordViewController>();
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->userId(), "u100");

    // Five characters, one below the minimum of six. The single type 13 value expected below also
    // proves that this attempt sent nothing.
    reset->resetPasswordView()->passwordField()->setText("short");
    tap(reset->view(), 0);
    EXPECT_EQ(lastAlert()->title(), "提示");
    EXPECT_EQ(lastAlert()->message(), "密码长度在6-20之间。");
    reset->resetPasswordView()->passwordField()->setText("newpass1");
    tap(reset->view(), 0);
    waitForReplies();
    EXPECT_EQ(valuesOfType(13), std::vector<std::string>{"u100|newpass1"});
    advance(1.0);
    EXPECT_NE(dialog<QeLoginViewController>(), nullptr);
}

TEST_F(RecoveryDialogTest, MissingFieldsAreAskedForBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        int tag;
        std::string userName;
        std::string phone;
        std::string code;
        std::string message;
    };
    // The rows share one dialog, so each sets all three fields. A bar separates request values, so
    // "138|1" counts as no phone number. The last row fills in everything and is stopped just
    // because no code was obtained in this dialog.
    const std::vector<Case> cases = {
        {"code without name", QForgetPasswordView::CodeTag, "", "138", "", "请输入帐号!"},
        {"code without phone", QForgetPasswordView::CodeTag, "player1", "", "", "请输入绑定的手机号码!"},
        {"code with a separator", QForgetPasswordView::CodeTag, "player1", "138|1", "",
         "请输入绑定的手机号码!"},
        {"recovery without name", QForgetPasswordView::ConfirmTag, "", "138", "1", "请输入帐号!"},
        {"recovery without phone", QForgetPasswordView::ConfirmTag, "player1", "", "1",
         "请输入绑定的手机号码!"},
        {"recovery without code", QForgetPasswordView::ConfirmTag, "player1", "138", "", "请输入验证码!"},
        {"recovery before a code", QForgetPasswordView::ConfirmTag, "player1", "138", "1", "请先获取验证码!"},
    };
    const auto recovery = openedRecovery();
    const auto view = recovery->forgetPasswordView();
    for (const Case& c : cases) {
        view->userNameField()->setText(c.userName);
        view->phoneField()->setText(c.phone);
        view->codeField()->setText(c.code);
        // Neighbouring rows expect the same message, so the count is what proves that this tap
        // raised a new alert.
        const std::size_t before = alertCount();
        tap(recovery->view(), c.tag);
        ASSERT_EQ(alertCount(), before + 1) << c.name;
        EXPECT_EQ(lastAlert()->title(), "提示") << c.name;
        EXPECT_EQ(lastAlert()->message(), c.message) << c.name;
        EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), 0u) << c.name;
    }
}

TEST_F(RecoveryDialogTest, RefusalsAlertAndTheCodeButtonStaysEnabled) {
    // The third argument of 1 makes the reply a refusal, whose message the dialog shows as it
    // stands.
    server.setReplyData(12, foundation::Dictionary{{"message", "手机号码不匹配"}}, 1);
    server.setReplyData(13, foundation::Dictionary{{"message", "设置失败"}}, 1);
    const auto recovery = openedRecovery();
    recovery->forgetPasswordView()->phoneField()->setText("13800000000");
    tap(recovery->view(), QForgetPasswordView::CodeTag);
    waitForReplies();
    EXPECT_EQ(lastAlert()->title(), "提示");
    EXPECT_EQ(lastAlert()->message(), "手机号码不匹配");
    // A refused request starts no countdown, so the player can ask again at once, and no token is
    // kept.
    EXPECT_TRUE(recovery->forgetPasswordView()->codeButton()->isEnabled());
    EXPECT_EQ(recovery->secret(), "");

    // The new password's refusal comes without a title.
    const auto reset = std::make_shared<QeResetPasswordViewController>();
    // Recovery was refused above, so nothing leads to this dialog; the test builds it and supplies
    // the user id itself.
    reset->setUserId("u100");
    root->addChildViewController(reset);
    root->view()->addSubview(reset->view());
    reset->resetPasswordView()->passwordField()->setText("newpass1");
    tap(reset->view(), 0);
    waitForReplies();
    EXPECT_EQ(lastAlert()->title(), "");
    EXPECT_EQ(lastAlert()->message(), "设置失败");
}

}  // namespace
