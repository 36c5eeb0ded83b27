/*
 * Takes the change password screen from typing through the checks, the request and the reply, to
 * the delayed return to the account centre. An accepted change has to reach two places, the
 * password of the shared user and the account saved in user defaults, and a failed one must leave
 * both alone. The fake server holds, alters or records the requests, and moving the time by hand
 * brings on the return. The remaining tests leave the screen at awkward moments, before the reply
 * or before the return.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform_sdk/Class/View/AccountCenter/QeChangePasswordViewController.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/UserDefaults.h"
#include "runtime/uikit/UIGestureRecognizer.h"
#include "tests/platform_sdk/Class/View/AccountCenter/AccountFormFixture.h"

namespace {

// The tests start with player1 signed in under the password "oldpass1", and those that change it
// set it again for the next case.
class ChangePasswordScreenTest : public AccountFormFixture {
protected:
    std::shared_ptr<QeChangePasswordViewController> open() {
        auto screen = std::make_shared<QeChangePasswordViewController>();
        push(screen);
        return screen;
    }
};

// Name and old password are shown for information and can't be edited; the new password is the one
// field to fill in.
TEST_F(ChangePasswordScreenTest, ShowsTheAccountWithItsPasswordMasked) {
    const auto screen = open();
    EXPECT_EQ(screen->navigationItem().title, "修改密码");
    EXPECT_FALSE(container->backButton()->isHidden());
    const auto name = screen->userNameTextField();
    EXPECT_EQ(name->text(), "账号：player1");
    EXPECT_EQ(name->placeholder(), "player1");
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(screen->oldPasswordTextField()->text(), "密码：••••••••");
    EXPECT_FALSE(screen->oldPasswordTextField()->isEnabled());
    const auto fresh = screen->newPasswordTextField();
    EXPECT_TRUE(fresh->isSecureTextEntry());
    EXPECT_EQ(fresh->placeholder(), "输入新密码（6-20位）");
    EXPECT_EQ(fresh->superview()->frame(), uikit::CGRectMake(0, 123, 320, 44));
    // The text starts 16 points in and runs to the right edge, 16 + 304 = 320.
    EXPECT_EQ(fresh->frame(), uikit::CGRectMake(16, 0, 304, 43));
    EXPECT_EQ(screen->commitButton()->frame(), uikit::CGRectMake(10, 192, 300, 40));
    EXPECT_EQ(screen->commitButton()->title(), "确 定");
    EXPECT_EQ(screen->commitButton()->backgroundImageForState(uikit::UIControlState::Normal)->leftCapWidth(),
              7);

    // The name is read when a screen opens, so a second screen is opened over the first to show
    // the text for a missing name.
    QUser::shareInstance().name.reset();
    EXPECT_EQ(open()->userNameTextField()->text(), "账号：未登录");
}

// typeText() tells whether the field took the key, which is how the filter is seen.
TEST_F(ChangePasswordScreenTest, TheNewPasswordTakesSingleBytesWithoutSpaces) {
    struct Case {
        const char* name;
        std::string key;
        bool taken;
    };
    // The rule is at most one byte at a time: the Chinese character is three bytes in UTF-8 and
    // the paste is two, so both are refused. A delete arrives as an empty text and has to pass, or
    // nothing could be corrected.
    const Case cases[] = {
        {"letter", "a", true},    {"digit", "7", true},   {"space", " ", false},
        {"chinese", "中", false}, {"paste", "ab", false}, {"delete", "", true},
    };
    const auto screen = open();
    for (const Case& c : cases) {
        // Gives the delete something to remove and starts each key from the same text.
        screen->newPasswordTextField()->setText("x");
        EXPECT_EQ(screen->newPasswordTextField()->typeText(c.key), c.taken) << c.name;
    }
}

// One screen serves all cases, as a refusal leaves it open for another try.
TEST_F(ChangePasswordScreenTest, RefusedPasswordsAlertAndSendNothing) {
    struct Case {
        const char* name;
        std::string password;
        std::string message;
    };
    // Five and twenty-one characters lie just outside the limits. "new|pass" has a good length but
    // contains the character that joins the values in the request, and it gets the length message
    // as well.
    const Case cases[] = {
        {"five characters", "abc12", "密码长度必须在6-20之间！"},
        {"twenty-one characters", std::string(21, 'a'), "密码长度必须在6-20之间！"},
        {"empty", "", "密码长度必须在6-20之间！"},
        {"a separator", "new|pass", "密码长度必须在6-20之间！"},
        {"the current one", "oldpass1", "新密码和旧密码不能相同！"},
    };
    const auto screen = open();
    for (const Case& c : cases) {
        // Without this the typed text would be added to the password of the case before.
        screen->newPasswordTextField()->setText("");
        type(*screen->newPasswordTextField(), c.password);
        const std::size_t before = alertCount();
        screen->commitButton()->sendTouchUpInside();
        ASSERT_EQ(alertCount(), before + 1) << c.name;
        EXPECT_EQ(lastAlert()->title(), "提示") << c.name;
        EXPECT_EQ(lastAlert()->message(), c.message) << c.name;
    }
    // Checked once after the loop, so it covers all the refusals together.
    EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), 0u);
    EXPECT_TRUE(server.calls().empty());
}

TEST_F(ChangePasswordScreenTest, AcceptedChangeUpdatesSessionAndSavedAccountThenGoesBack) {
    struct Case {
        const char* name;
        std::string password;
        bool byReturnKey;
    };
    // The second password has exactly 20 characters, the longest accepted, and is sent by the
    // return key instead of the button.
    const Case cases[] = {
        {"commit button", "newpass1", false},
        {"return key", "abcdefghij0123456789", true},
    };
    // With the SDK's debug lines on, which print requests.
    QGameData::shareInstance().debug = true;
    for (const Case& c : cases) {
        // The case before changed both the session and the saved account, and the request is
        // expected to carry "oldpass1" as the old password.
        QUser::shareInstance().password = "oldpass1";
        QUser::updateLoginUser("player1", "oldpass1");
        const auto screen = open();
        const auto fresh = screen->newPasswordTextField();
        // Typing on the keyboard needs the focus, and the check that committing gives it up needs
        // it to have been there.
        fresh->becomeFirstResponder();
        type(*fresh, c.password);
        // Cleared just before the commit, so the log checks below cover the request and its reply.
        foundation::Log::clear();
        if (c.byReturnKey) {
            EXPECT_TRUE(fresh->pressReturn()) << c.name;
        } else {
            screen->commitButton()->sendTouchUpInside();
        }
        EXPECT_FALSE(fresh->isFirstResponder()) << c.name;
        ASSERT_NE(overlayOn(screen->view()), nullptr) << c.name;
        EXPECT_EQ(overlayOn(screen->view())->labelText(), "正在请求...") << c.name;
        waitForReplies();

        // Sent as uid, name, old password and new password, joined with "|".
        EXPECT_EQ(valuesOfType(5).back(), "u100|player1|oldpass1|" + c.password) << c.name;
        EXPECT_EQ(overlayOn(screen->view())->mode(), uikit::MBProgressHUDMode::Text) << c.name;
        EXPECT_EQ(overlayOn(screen->view())->labelText(), "ok") << c.name;
        EXPECT_EQ(overlayOn(screen->view())->hideDelay(), 1.0) << c.name;
        EXPECT_EQ(QUser::shareInstance().password, c.password) << c.name;
        EXPECT_EQ(savedPasswordOf("player1"), c.password) << c.name;
        // Drops what user defaults hold in memory, so the second look finds the password only if
        // it was really stored.
        foundation::UserDefaults::standard().resetForTesting();
        EXPECT_EQ(savedPasswordOf("player1"), c.password) << c.name << ": a restart pre-fills the new one";
        EXPECT_TRUE(foundation::Log::contains("qelplay--请求修改密码")) << c.name;
        // Debug output is on and announces the request, yet neither password may appear in it.
        EXPECT_FALSE(foundation::Log::contains(c.password)) << c.name;
        EXPECT_FALSE(foundation::Log::contains("oldpass1")) << c.name;

        advance(1.1);
        EXPECT_EQ(container->topViewController(), screen) << c.name;
        advance(0.1);
        EXPECT_EQ(container->topViewController(), centre) << c.name;
        root->dismissViewControllerAnimated(false);
        drainMainLoop();
    }
}

// Each case opens a new screen, commits a valid password and gets a different bad reply.
TEST_F(ChangePasswordScreenTest, FailedChangeKeepsEverythingAndSaysWhy) {
    struct Case {
        const char* name;
        foundation::Value data;
        int code;
        std::string rawBody;  // instead of the JSON reply, when set
        std::string message;
    };
    // The lists and the text come with code 0 or no code at all, so success takes a well-formed
    // object and not just the absence of an error. A body that isn't JSON has a message of its
    // own.
    const Case cases[] = {
        {"refused", foundation::Dictionary{{"message", "原密码错误"}}, 1, "", "原密码错误"},
        {"data is a list", foundation::Array{}, 0, "", HttpManager::genericFailureMessage},
        {"data is a text", "done", 0, "", HttpManager::genericFailureMessage},
        {"a list, not an object", {}, 0, "[0]", HttpManager::genericFailureMessage},
        {"not JSON", {}, 0, "<html>", HttpManager::jsonParseErrorMessage},
    };
    for (const Case& c : cases) {
        // A raw body replaces the whole reply, for the cases the usual reply builder can't form;
        // their data and code go unused.
        if (c.rawBody.empty()) {
            server.setReplyData(5, c.data, c.code);
        } else {
            server.setRawReply(5, testsupport::HttpReply{200, {}, c.rawBody, {}});
        }
        const auto screen = open();
        type(*screen->newPasswordTextField(), "newpass1");
        screen->commitButton()->sendTouchUpInside();
        waitForReplies();
        EXPECT_EQ(overlayOn(screen->view()), nullptr) << c.name;
        EXPECT_EQ(lastAlert()->title(), "提示") << c.name;
        EXPECT_EQ(lastAlert()->message(), c.message) << c.name;
        // Session and saved account must still agree on the old password, the one the server goes
        // on accepting.
        EXPECT_EQ(QUser::shareInstance().password, "oldpass1") << c.name;
        EXPECT_EQ(savedPasswordOf("player1"), "oldpass1") << c.name;
        // Well past the 1.2 seconds after which a successful change goes back.
        advance(2);
        EXPECT_EQ(container->topViewController(), screen) << c.name;
        root->dismissViewControllerAnimated(false);
        drainMainLoop();
    }
}

// The server may accept a change after the user has left. If the result were dropped, the app
// would go on using a password that no longer works.
TEST_F(ChangePasswordScreenTest, AChangeAcceptedAfterTheScreenWentAwayIsKeptSilently) {
    struct Case {
        const char* name;
        bool destroyed;  // else still held (by the keyboard, say) after the way back
    };
    const Case cases[] = {{"held", false}, {"gone", true}};
    for (const Case& c : cases) {
        QUser::shareInstance().password = "oldpass1";
        QUser::updateLoginUser("player1", "oldpass1");
        // Set before the commit, so the reply can't arrive until the screen has been left.
        server.http().holdRequests();
        auto screen = open();
        type(*screen->newPasswordTextField(), "newpass1");
        const std::size_t before = server.http().requestCount();
        screen->commitButton()->sendTouchUpInside();
        // The request has to be at the server before the way back, so that the change is truly
        // under way.
        ASSERT_TRUE(server.http().waitForRequests(before + 1)) << c.name;
        container->backButtonClicked();
        drainMainLoop();
        // A weak pointer can watch the screen without keeping it alive. If it has expired, neither
        // the container nor the pending request still holds the screen.
        const std::weak_ptr<QeChangePasswordViewController> watched = screen;
        if (c.destroyed) {
            screen.reset();
            EXPECT_TRUE(watched.expired()) << c.name;
        }
        server.http().releaseRequests();
        waitForReplies();

        EXPECT_EQ(QUser::shareInstance().password, "newpass1") << c.name;
        foundation::UserDefaults::standard().resetForTesting();
        EXPECT_EQ(savedPasswordOf("player1"), "newpass1") << c.name;
        // No case here raises an alert, so the total stays at zero and the user isn't told about a
        // screen already left.
        EXPECT_EQ(alertCount(), 0u) << c.name;
        advance(2);
        EXPECT_EQ(container->topViewController(), centre) << c.name;
        root->dismissViewControllerAnimated(false);
        drainMainLoop();
    }
    // One request for each of the two cases: leaving the screen neither drops the change nor sends
    // it again.
    EXPECT_EQ(server.callsOfType(5).size(), 2u) << "each change went out once";
}

// The return is already scheduled when the user goes back by hand and opens another screen. When
// its time comes, it must not pop that other screen.
TEST_F(ChangePasswordScreenTest, TheDelayedReturnLeavesAScreenOpenedMeanwhile) {
    const auto screen = open();
    type(*screen->newPasswordTextField(), "newpass1");
    screen->commitButton()->sendTouchUpInside();
    waitForReplies();
    container->backButtonClicked();
    const auto next = std::make_shared<uikit::UIViewController>();
    container->pushViewController(next, true);
    // Reaches the moment at which the return would have happened.
    advance(1.2);
    EXPECT_EQ(container->topViewController(), next);
}

TEST_F(ChangePasswordScreenTest, ATapOnTheScreenPutsTheKeyboardAway) {
    const auto screen = open();
    screen->newPasswordTextField()->becomeFirstResponder();
    // The recognizer is taken by position, so there has to be exactly one.
    ASSERT_EQ(screen->view()->gestureRecognizers().size(), 1u);
    auto* tap = dynamic_cast<uikit::UITapGestureRecognizer*>(screen->view()->gestureRecognizers()[0].get());
    ASSERT_NE(tap, nullptr);
    tap->tapForTesting();
    // Asks for the first responder of the whole app, so the focus is shown to be given up and not
    // passed to another field.
    EXPECT_EQ(uikit::UITextField::firstResponder(), nullptr);
}

}  // namespace
