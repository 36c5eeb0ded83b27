/*
 * Drives the registration screen through its own buttons and fields against a fake server,
 * covering the generated account, the checks on input, and accepted and refused registrations.
 * Tests that need the screen get it from the login dialog, set the server's type 10 reply before
 * tapping confirm, and call waitForReplies before reading any result. Outcomes are read from the
 * request values, the alerts and progress HUD, the stored user and the login delegate. Steps that
 * happen after a delay are reached with advance.
 */
#include <gtest/gtest.h>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/View/Login/QSecureRandom.h"
#include "platform_sdk/Class/View/Login/QeLoginViewController.h"
#include "platform_sdk/Class/View/Login/QeRegisterViewController.h"
#include "runtime/foundation/UserDefaults.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "tests/platform_sdk/Class/View/Login/LoginDialogFixture.h"
#include "tests/support/http/HttpReply.h"

namespace {

class RegisterDialogTest : public LoginDialogFixture {
protected:
    // ASSERT macros need a void function, so a missing dialog is recorded with EXPECT and the null
    // pointer still goes back to the caller.
    std::shared_ptr<QeRegisterViewController> openedRegistration() {
        openLogin();
        tap(root->childViewControllers().front()->view(), QLoginView::RegisterTag);
        auto registration = dialog<QeRegisterViewController>();
        EXPECT_NE(registration, nullptr);
        return registration;
    }
};

TEST_F(RegisterDialogTest, GeneratedAccountsKeepTheirFormatAtTheDrawBounds) {
    // Pinning the source to one end of the range makes each draw predictable. Both ends give 11
    // characters, a1000000000 and z999999999z, and they differ in the last place: it can be a
    // digit or a letter.
    QSecureRandom::setSourceForTesting([](int from, int) { return from; });
    EXPECT_EQ(QeRegisterViewController::generatedUserName(), "a1000000000");
    EXPECT_EQ(QeRegisterViewController::generatedPassword(), "100000");
    QSecureRandom::setSourceForTesting([](int, int to) { return to; });
    EXPECT_EQ(QeRegisterViewController::generatedUserName(), "z999999999z");
    EXPECT_EQ(QeRegisterViewController::generatedPassword(), "999999");

    // The pinned lambdas are dropped here, so the loop samples ordinary draws and can check only
    // ranges, not exact values.
    QSecureRandom::setSourceForTesting(nullptr);
    for (int i = 0; i < 200; ++i) {
        const std::string name = QeRegisterViewController::generatedUserName();
        // The length is asserted because the next checks index into the name.
        ASSERT_EQ(name.size(), 11u) << name;
        EXPECT_TRUE(name[0] >= 'a' && name[0] <= 'z') << name;
        EXPECT_NE(name[1], '0') << name;
        // A leading zero would shorten the number, so the range 100000 to 999999 also proves six
        // digits; stoi throws if the text does not start with a number.
        const int password = std::stoi(QeRegisterViewController::generatedPassword());
        EXPECT_TRUE(password >= 100000 && password <= 999999) << password;
    }
}

TEST_F(RegisterDialogTest, RegisteringTheOfferedAccountEndsLikeALogin) {
    // The draw is pinned before the screen opens because the fields already hold the generated
    // account when they are first read.
    QSecureRandom::setSourceForTesting([](int from, int) { return from; });
    // The two ids differ so that the checks can tell them apart: 77 becomes the user's uid, while
    // the delegate receives 7700.
    server.setReplyData(10, foundation::Dictionary{{"uid", 77},
                                                   {"old_uid", 7700},
                                                   {"name", "a1000000000"},
                                                   {"timestamp", "1700000001"},
                                                   {"sign", "s"},
                                                   {"message", "注册成功"}});
    const auto registration = openedRegistration();
    EXPECT_EQ(registration->registerView()->userNameField()->text(), "a1000000000");
    EXPECT_EQ(registration->registerView()->passwordField()->text(), "100000");
    tap(registration->view(), QRegisterView::ConfirmTag);
    waitForReplies();

    EXPECT_EQ(valuesOfType(10), std::vector<std::string>{"a1000000000|100000"});
    EXPECT_EQ(server.callsOfType(14).size(), 2u);
    EXPECT_EQ(uikit::MBProgressHUD::HUDForView(registration->view())->labelText(), "注册成功");
    EXPECT_EQ(QUser::shareInstance().uid, "77");
    ASSERT_EQ(QUser::getNewUserList().size(), 1u);
    EXPECT_EQ(QUser::getNewUserList()[0]["password"].stringValue(), "100000");
    foundation::UserDefaults::standard().resetForTesting();
    EXPECT_EQ(QUser::getNewUserList().size(), 1u) << "the account is on disk: a restart offers it";
    // The login callback comes one second after the reply: nothing at 0.99, then exactly one login
    // once another 0.01 has passed.
    advance(0.99);
    EXPECT_TRUE(delegate->logins.empty());
    advance(0.01);
    ASSERT_EQ(delegate->logins.size(), 1u);
    EXPECT_EQ(delegate->logins[0].userId, "7700");
    EXPECT_TRUE(root->childViewControllers().empty());
}

TEST_F(RegisterDialogTest, InvalidInputIsRefusedWithAnAlert) {
    struct Case {
        const char* name;
        bool untickAgreement;
        std::string userName;
        std::string password;
        std::string message;
    };
    // Each row breaks one rule and keeps the rest valid. For example, 1abcdef has an allowed
    // length and fails only on its first character, and 123|456 has seven characters and fails
    // only on the separator, which also joins name and password in the request value.
    const std::vector<Case> cases = {
        {"agreement not accepted", true, "abcdef", "123456", "请同意QelPlay用户服务协议!"},
        {"no name", false, "", "123456", "请输入帐号!"},
        {"leading digit", false, "1abcdef", "123456",
         "账号必须以字母开头，长度在6-20之间，只能包含字符、数字和下划线！"},
        {"no password", false, "abcdef", "", "请输入密码!"},
        {"short password", false, "abcdef", "12345", "密码长度应在6-20之间！"},
        {"separator in the password", false, "abcdef", "123|456", "密码长度应在6-20之间！"},
    };
    const auto registration = openedRegistration();
    for (const Case& c : cases) {
        // The tap toggles the box and the screen is shared by the rows, so it is tapped only when
        // its state is wrong: once to untick it for the first row, once to tick it again for the
        // second.
        if (registration->isAgree() == c.untickAgreement) {
            tap(registration->view(), QRegisterView::AgreeTag);
        }
        registration->registerView()->userNameField()->setText(c.userName);
        registration->registerView()->passwordField()->setText(c.password);
        const std::size_t before = alertCount();
        tap(registration->view(), QRegisterView::ConfirmTag);
        ASSERT_EQ(alertCount(), before + 1) << c.name;
        EXPECT_EQ(lastAlert()->title(), "提示") << c.name;
        EXPECT_EQ(lastAlert()->message(), c.message) << c.name;
        // The refusal has to come before any request is registered.
        EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), 0u) << c.name;
    }
}

TEST_F(RegisterDialogTest, TheFieldsTakeOneByteAtATime) {
    struct Case {
        const char* name;
        std::string typed;
        bool accepted;
    };
    const auto registration = openedRegistration();
    for (const auto& field :
         {registration->registerView()->userNameField(), registration->registerView()->passwordField()}) {
        // The Chinese character is one character but three bytes in UTF-8, so it is refused just
        // like the three-letter paste.
        for (const Case& c :
             {Case{"a letter", "a", true}, Case{"deletion", "", true}, Case{"a space", " ", false},
              Case{"a Chinese character", "中", false}, Case{"a paste", "abc", false}}) {
            // setText is not subject to the typing rule, so it can restore the two-letter start
            // for each case. A deletion leaves the text at "ab" here, and only the return value
            // shows that it was accepted.
            field->setText("ab");
            EXPECT_EQ(field->typeText(c.typed), c.accepted) << c.name;
            EXPECT_EQ(field->text(), c.accepted ? "ab" + c.typed : "ab") << c.name;
        }
    }
}

TEST_F(RegisterDialogTest, AnAcceptanceWithoutTheAccountIsAFailedRegistration) {
    const auto registration = openedRegistration();
    // Both bodies carry the success code 0. The first has no data at all, the second lacks
    // old_uid, timestamp and sign, and neither may leave a user or a saved account behind.
    for (const char* body : {R"({"code":0})", R"({"code":0,"data":{"uid":77,"name":"abcdefg"}})"}) {
        server.setRawReply(10, testsupport::HttpReply{200, {}, body, {}});
        registration->registerView()->userNameField()->setText("abcdefg");
        registration->registerView()->passwordField()->setText("1234567");
        tap(registration->view(), QRegisterView::ConfirmTag);
        waitForReplies();
        ASSERT_NE(lastAlert(), nullptr) << body;
        EXPECT_EQ(lastAlert()->message(), HttpManager::genericFailureMessage) << body;
        EXPECT_EQ(uikit::MBProgressHUD::HUDForView(registration->view()), nullptr) << body;
        // Two seconds is well past the one-second delay of a successful registration, so a login
        // that was wrongly scheduled would have shown up.
        advance(2.0);
        EXPECT_TRUE(delegate->logins.empty()) << body;
        EXPECT_TRUE(QUser::getNewUserList().empty()) << body;
        EXPECT_EQ(QUser::shareInstance().uid, std::nullopt) << body;
    }
}

TEST_F(RegisterDialogTest, AFailedRegistrationAlertsAndKeepsTheFields) {
    // The final 1 makes this a refusal, and the message in its data is what the alert shows.
    server.setReplyData(10, foundation::Dictionary{{"message", "帐号已存在"}}, 1);
    const auto registration = openedRegistration();
    registration->registerView()->userNameField()->setText("abcdefg");
    registration->registerView()->passwordField()->setText("1234567");
    tap(registration->view(), QRegisterView::ConfirmTag);
    waitForReplies();
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->title(), "提示");
    EXPECT_EQ(lastAlert()->message(), "帐号已存在");
    EXPECT_EQ(uikit::MBProgressHUD::HUDForView(registration->view()), nullptr);
    EXPECT_EQ(registration->registerView()->userNameField()->text(), "abcdefg");
    advance(2.0);
    EXPECT_TRUE(delegate->logins.empty());
}

}  // namespace
