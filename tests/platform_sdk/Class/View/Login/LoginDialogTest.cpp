/*
 * Drives the login, registration, recovery and bulletin dialogs by typed text and taps, then
 * checks what the user sees, what the fake server received and what the game's delegate was told.
 * The login tests share one path: open the dialog, fill in an account, tap the button, wait for
 * the replies, then move the clock. That order matters, because the delay before the game hears of
 * a login runs from the reply, not from the tap. Results also land in shared state, namely QUser
 * with its saved list, QGameData, UserDefaults, the posted notifications and the shown alerts, so
 * tests that loop over cases clear or drain it between passes.
 */
#include <gtest/gtest.h>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/Login/QLoginCompletion.h"
#include "platform_sdk/Class/View/Login/QeBulletinViewController.h"
#include "platform_sdk/Class/View/Login/QeForgetPasswordViewController.h"
#include "platform_sdk/Class/View/Login/QeLoginViewController.h"
#include "platform_sdk/Class/View/Login/QeRegisterViewController.h"
#include "platform_sdk/Class/View/Login/QeResetPasswordViewController.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/UserDefaults.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIInterfaceOrientation.h"
#include "runtime/uikit/UIKeyboard.h"
#include "tests/platform_sdk/Class/View/Login/LoginDialogFixture.h"
#include "tests/support/http/HttpReply.h"
#include "tests/support/http/HttpRequest.h"

namespace {

class LoginDialogTest : public LoginDialogFixture {
protected:
    // Returns null unless the login dialog is the root's single child, so a leftover dialog shows
    // up here too. The check can't be a fatal one, since gtest's ASSERT macros need a function
    // returning void; callers that want to stop on null must assert again.
    std::shared_ptr<QeLoginViewController> openedLogin() {
        openLogin();
        auto login = dialog<QeLoginViewController>();
        EXPECT_NE(login, nullptr);
        return login;
    }

    // Sets both fields in one call, which lets a loop reuse one open dialog with fresh input for
    // each case.
    void typeAccount(QeLoginViewController& login, const std::string& name, const std::string& password) {
        login.loginView()->fillTextfieldWithUserName(name, password);
    }
};

TEST_F(LoginDialogTest, ATypedAccountLogsInAndTheGameHearsASecondLater) {
    const auto login = openedLogin();
    ASSERT_NE(login, nullptr);
    typeAccount(*login, "demo_user", "secret1");
    tap(login->view(), QLoginView::LoginTag);
    // Fetched while the request is still open and then held, so the checks after the reply look at
    // this same HUD turning from a progress notice into a text one.
    const auto hud = uikit::MBProgressHUD::HUDForView(login->view());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->labelText(), "正在请求...");
    waitForReplies();

    // Name and password travel as one value joined by a bar. A bar inside either would blur where
    // the name ends, and the invalid-input test shows both fields refusing it.
    EXPECT_EQ(valuesOfType(0), std::vector<std::string>{"demo_user|secret1"});
    EXPECT_EQ(hud->mode(), uikit::MBProgressHUDMode::Text);
    EXPECT_EQ(hud->labelText(), "登录成功");
    EXPECT_EQ(hud->hideDelay(), 1.0);
    // Two ids are in play: QUser keeps u100 as its uid, while the game is given 1001 further down.
    // They must not be swapped; the numeric-id test shows the same split with 42 and 9001.
    EXPECT_EQ(QUser::shareInstance().uid, "u100");
    EXPECT_EQ(QUser::shareInstance().password, "secret1");
    const foundation::Array saved = QUser::getNewUserList();
    // Fatal, because the next lines index the first entry.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["username"].stringValue(), "demo_user");
    EXPECT_EQ(saved[0]["password"].stringValue(), "secret1");
    // The menu has no gift entry: the mark goes away at once.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), QLoginCompletion::willHideMarkNotification), 1);
    // Reports: the window opened (15/1), the login (14/2), the window closed (15/2).
    EXPECT_EQ(server.callsOfType(14).size(), 1u);
    EXPECT_EQ(server.callsOfType(15).size(), 2u);

    // The two steps bracket the one-second delay: at 0.99 the dialog is still up and the game has
    // heard nothing, and the last 0.01 brings both the callback and the closing.
    advance(0.99);
    EXPECT_TRUE(delegate->logins.empty());
    EXPECT_EQ(dialog<QeLoginViewController>(), login);
    advance(0.01);
    ASSERT_EQ(delegate->logins.size(), 1u);
    QelPlatformCallbackResult expected;
    expected.userId = "1001";
    expected.timeStamp = "1700000000";
    expected.sign = "signature";
    EXPECT_EQ(delegate->logins[0], expected);
    // Leaving the parent controller and leaving the superview are separate steps in UIKit, so both
    // are checked; a view left behind would go on covering the game.
    EXPECT_TRUE(root->childViewControllers().empty());
    EXPECT_EQ(login->view()->superview(), nullptr);
}

// After a login exactly one mark notification goes out, and the claimable list fetched from the
// gift address decides which one.
TEST_F(LoginDialogTest, WithGiftPacksInTheMenuTheMarkFollowsTheClaimableList) {
    struct Case {
        const char* name;
        std::string body;
        const char* mark;
    };
    // Showing the mark takes both an isview of 0 and a libao array with an entry. A pack that was
    // viewed, an object in place of the array and a body that isn't JSON all end in the hide
    // notification, so a bad reply still settles the mark.
    const std::vector<Case> cases = {
        {"a claimable pack", R"({"isview":0,"libao":[{"id":"1","name":"新手礼包"}]})",
         QLoginCompletion::willShowMarkNotification},
        {"no pack", R"({"isview":0,"libao":[]})", QLoginCompletion::willHideMarkNotification},
        {"viewed already", R"({"isview":1,"libao":[{"id":"1"}]})",
         QLoginCompletion::willHideMarkNotification},
        {"packs not a list", R"({"isview":0,"libao":{"id":"1"}})",
         QLoginCompletion::willHideMarkNotification},
        {"not JSON", "<html>", QLoginCompletion::willHideMarkNotification},
    };
    std::string body;
    // The handler holds the body by reference and reads it when a request arrives, so assigning a
    // new body in the loop changes the next reply without registering the route again.
    server.http().on("POST", "/claimable", [&body](const testsupport::HttpRequest&) {
        return testsupport::HttpReply{200, {{"Content-Type", "application/json"}}, body, {}};
    });
    // Both are set before the login. Without a gift entry the login takes the path of the first
    // test, where the mark is hidden at once, and the claimable case would fail.
    QGameData::shareInstance().hasPrizePack = true;
    QGameData::shareInstance().prizePackUrl = server.url("/claimable?a=1");
    for (const Case& c : cases) {
        body = c.body;
        // Notifications pile up across passes; without this the second case would find the first
        // one's mark as well.
        posted.clear();
        const auto login = openedLogin();
        typeAccount(*login, "demo_user", "secret1");
        tap(login->view(), QLoginView::LoginTag);
        waitForReplies();
        // Keeps the show and hide notifications in posting order and drops the others. Comparing
        // with a one-element list then catches a repeated mark as well as a wrong one.
        const std::vector<std::string> marks = [this] {
            std::vector<std::string> found;
            for (const auto& name : posted) {
                if (name.find("MarkNotification") != std::string::npos) {
                    found.push_back(name);
                }
            }
            return found;
        }();
        EXPECT_EQ(marks, std::vector<std::string>{c.mark}) << c.name;
        // Lets this login finish and its dialog leave the root, so the next pass starts from an
        // empty root.
        advance(1.0);
    }
}

TEST_F(LoginDialogTest, NumericIdsInTheReplyBecomeDecimalText) {
    // The 0 is the request type, the same one valuesOfType reads for logins. The reply has to be
    // in place before the tap. Its ids and timestamp are integers here, while QUser and the
    // callback hold text: 9001 must arrive as "9001".
    server.setReplyData(0, foundation::Dictionary{{"uid", 42},
                                                  {"old_uid", 9001},
                                                  {"name", "demo_user"},
                                                  {"timestamp", 1700000000},
                                                  {"message", "ok"}});
    const auto login = openedLogin();
    typeAccount(*login, "demo_user", "secret1");
    tap(login->view(), QLoginView::LoginTag);
    waitForReplies();
    advance(1.0);
    ASSERT_EQ(delegate->logins.size(), 1u);
    EXPECT_EQ(delegate->logins[0].userId, "9001");
    EXPECT_EQ(delegate->logins[0].timeStamp, "1700000000");
    EXPECT_EQ(QUser::shareInstance().uid, "42");
}

// A refusal gives exactly one alert with the text of the rule that was broken, and the dialog
// stays usable for the next try.
TEST_F(LoginDialogTest, InvalidInputIsRefusedWithAnAlertAndNothingIsSent) {
    struct Case {
        const char* name;
        std::string userName;
        std::string password;
        std::string message;
    };
    const std::string nameRule = "账号必须以字母或者数字开头，长度在6-20之间，只能包含字符、数字和下划线！";
    const std::string lengthRule = "密码长度应在6-20之间！";
    // The cases sit on both sides of the limits. Names of 5 and 21 characters are refused, while
    // "1abcde" with 6 and the name of 20 get past the name rule, as their alerts are about the
    // password. An empty password has a text of its own instead of the length rule.
    const std::vector<Case> cases = {
        {"five characters", "abcde", "secret1", nameRule},
        {"leading underscore", "_abcdef", "secret1", nameRule},
        {"twenty-one characters", std::string(21, 'a'), "secret1", nameRule},
        {"non-ASCII name", "用户名abcdef", "secret1", nameRule},
        {"separator in the name", "abc|def", "secret1", nameRule},
        {"no password", "1abcde", "", "请输入密码！"},
        {"five-character password", "abcdef", "12345", lengthRule},
        {"twenty-one-character password", std::string(20, 'a'), std::string(21, 'x'), lengthRule},
        {"separator in the password", "abcdef", "abc|def", lengthRule},
    };
    const auto login = openedLogin();
    for (const Case& c : cases) {
        typeAccount(*login, c.userName, c.password);
        // Alerts from earlier cases stay in the list, so the check is on the growth by one, not on
        // the total.
        const std::size_t before = alertCount();
        tap(login->view(), QLoginView::LoginTag);
        ASSERT_EQ(alertCount(), before + 1) << c.name;
        EXPECT_EQ(lastAlert()->title(), "提示") << c.name;
        EXPECT_EQ(lastAlert()->message(), c.message) << c.name;
        EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), 0u) << c.name;
    }
}

TEST_F(LoginDialogTest, AnUntickedBoxSavesTheAccountWithoutItsPasswordAndIsKept) {
    const auto login = openedLogin();
    // The box starts out ticked, so a single tap unticks it.
    tap(login->view(), QLoginView::RememberTag);
    EXPECT_FALSE(login->isPasswordRemembered());
    EXPECT_EQ(login->loginView()->rememberButton()->imageForState(uikit::UIControlState::Normal)->name(),
              "Qel_Image.bundle/qel_check_false");
    typeAccount(*login, "demo_user", "secret1");
    tap(login->view(), QLoginView::LoginTag);
    waitForReplies();
    advance(1.0);

    const foundation::Array saved = QUser::getNewUserList();
    ASSERT_EQ(saved.size(), 1u);
    // The choice affects what is saved, not the running session: the list entry keeps the name
    // with an empty password, while QUser still holds the typed one.
    EXPECT_EQ(saved[0]["password"].stringValue(), "");
    EXPECT_EQ(QUser::shareInstance().password, "secret1");
    // The key stores the negative, so true means the password is not remembered. A missing key
    // reads as false in UserDefaults, which leaves the box ticked for a new user.
    EXPECT_TRUE(foundation::UserDefaults::standard().boolForKey(QLoginCompletion::notRememberPasswordKey));

    // A second dialog, opened after the first has closed, has to pick up both the box state and
    // the account from storage.
    const auto again = openedLogin();
    EXPECT_FALSE(again->isPasswordRemembered());
    EXPECT_EQ(again->loginView()->currentUserNameText(), "demo_user");
    EXPECT_EQ(again->loginView()->currentPasswordText(), "");
}

TEST_F(LoginDialogTest, TheSavedAccountListShowsUpToThreeRowsAndFillsTheFields) {
    struct Case {
        int accounts;
        double height;
        std::size_t rows;
    };
    // The open list is 40 high per account and stops at three rows: one account gives 40, three
    // give 120, and five still give 120.
    for (const Case& c : {Case{1, 40, 1}, Case{3, 120, 3}, Case{5, 120, 3}}) {
        // Clears the accounts and settings of the pass before, so the row count depends on this
        // case alone.
        QUser::resetForTesting();
        foundation::UserDefaults::standard().resetForTesting();
        for (int i = 0; i < c.accounts; ++i) {
            // The order of saving matters, as the list runs from newest to oldest: with five
            // accounts player4 is the first row and the name shown at the start. The index in each
            // password ties it to its name.
            QUser::saveUser(std::to_string(i), "player" + std::to_string(i),
                            "pass" + std::to_string(i) + "xx");
        }
        // Made after the accounts are saved, because the fields start out with the newest of them.
        // It is attached by hand, with the controller and its view added separately.
        const auto login = std::make_shared<QeLoginViewController>();
        root->addChildViewController(login);
        root->view()->addSubview(login->view());
        const auto list = login->loginView()->userListView();
        const std::string newest = "player" + std::to_string(c.accounts - 1);
        EXPECT_EQ(login->loginView()->currentUserNameText(), newest) << c.accounts;

        tap(login->view(), QLoginView::UserListTag);
        EXPECT_EQ(list->frame(), uikit::CGRectMake(15, 100, 253, c.height)) << c.accounts;
        EXPECT_EQ(login->loginView()->userListButton()->imageViewTransformAngle(), -3.14);
        ASSERT_EQ(list->visibleCells().size(), c.rows) << c.accounts;
        EXPECT_EQ(list->visibleCells()[0]->textLabel()->text(), newest);
        EXPECT_EQ(list->visibleCells()[0]->frame(), uikit::CGRectMake(0, 0, 253, 40));

        list->selectRowForTesting(uikit::NSIndexPath{0, static_cast<int>(c.rows) - 1});
        // With the newest first, row r holds account number accounts - 1 - r, so the last visible
        // row holds accounts - rows. Five accounts in three rows give 5 - 3 = 2, so player2 with
        // pass2xx.
        const int chosen = c.accounts - static_cast<int>(c.rows);
        EXPECT_EQ(login->loginView()->currentUserNameText(), "player" + std::to_string(chosen)) << c.accounts;
        EXPECT_EQ(login->loginView()->currentPasswordText(), "pass" + std::to_string(chosen) + "xx");
        // Choosing a row also closes the list, which means folding it back to height 0 rather than
        // removing it.
        EXPECT_FALSE(login->isUserListOpen());
        EXPECT_EQ(list->frame().size.height, 0);
        // No login ends this pass, so the dialog is taken off by hand; both calls are needed to
        // clear the view and the controller.
        login->view()->removeFromSuperview();
        login->removeFromParentViewController();
    }
}

TEST_F(LoginDialogTest, AFailedLoginShowsTheTextAndTheDialogStays) {
    // With 1 as the last argument the reply counts as a refusal, and its message is the text the
    // user gets to see.
    server.setReplyData(0, foundation::Dictionary{{"message", "密码错误"}}, 1);
    const auto login = openedLogin();
    typeAccount(*login, "demo_user", "secret1");
    tap(login->view(), QLoginView::LoginTag);
    waitForReplies();
    const auto hud = uikit::MBProgressHUD::HUDForView(login->view());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->mode(), uikit::MBProgressHUDMode::Text);
    EXPECT_EQ(hud->labelText(), "密码错误");
    EXPECT_EQ(hud->hideDelay(), 1.0);
    EXPECT_TRUE(foundation::Log::contains("登录失败"));
    // Two seconds go past both the HUD's hide delay and the delay of a successful login, so a
    // callback sent by mistake would have arrived by now.
    advance(2.0);
    EXPECT_TRUE(delegate->logins.empty());
    EXPECT_EQ(dialog<QeLoginViewController>(), login);
    // A refusal by the server is told in the HUD; alerts are what the input checks use.
    EXPECT_EQ(alertCount(), 0u);
}

TEST_F(LoginDialogTest, AnAcceptanceWithoutTheAccountIsAFailedLogin) {
    struct Case {
        const char* name;
        std::string body;
    };
    // All five bodies carry code 0, yet a login also needs a data object with a non-empty old_uid
    // and a name. The third case does have a uid, which shows that uid doesn't stand in for
    // old_uid.
    const Case cases[] = {
        {"no data", R"({"code":0})"},
        {"data is a list", R"({"code":0,"data":[]})"},
        {"no user id", R"({"code":0,"data":{"uid":"u100","name":"demo_user","message":"登录成功"}})"},
        {"an empty user id", R"({"code":0,"data":{"uid":"u100","old_uid":"","name":"demo_user"}})"},
        {"no name", R"({"code":0,"data":{"uid":"u100","old_uid":"1001","message":"登录成功"}})"},
    };
    // A failed login leaves the dialog for the next try.
    const auto login = openedLogin();
    for (const Case& c : cases) {
        server.setRawReply(0, testsupport::HttpReply{200, {}, c.body, {}});
        typeAccount(*login, "demo_user", "secret1");
        // Cleared for each case, or the failure line logged by the case before would satisfy the
        // check below.
        foundation::Log::clear();
        tap(login->view(), QLoginView::LoginTag);
        waitForReplies();
        const auto hud = uikit::MBProgressHUD::HUDForView(login->view());
        ASSERT_NE(hud, nullptr) << c.name;
        // Two of the bodies bring a success message of their own. It must not be shown for a
        // failed login, so the generic text takes its place.
        EXPECT_EQ(hud->labelText(), HttpManager::genericFailureMessage) << c.name;
        EXPECT_TRUE(foundation::Log::contains("登录失败")) << c.name;
        advance(2.0);
        EXPECT_TRUE(delegate->logins.empty()) << c.name;
        EXPECT_EQ(dialog<QeLoginViewController>(), login) << c.name;
        // Nothing from a rejected reply may be kept. The last case is the strictest: it does bring
        // old_uid 1001, and that must not reach QUser either.
        EXPECT_TRUE(QUser::getNewUserList().empty()) << c.name;
        EXPECT_EQ(QUser::shareInstance().oldUid, std::nullopt) << c.name;
    }
}

TEST_F(LoginDialogTest, AReplyForAReplacedDialogIsDropped) {
    const auto login = openedLogin();
    typeAccount(*login, "demo_user", "secret1");
    tap(login->view(), QLoginView::LoginTag);
    // Switches dialogs while the login request is still open. The count read right after it shows
    // that the switch itself drops the request, without waiting for the server.
    tap(login->view(), QLoginView::RegisterTag);
    EXPECT_EQ(HttpManager::getInstance().registeredRequestCount(), 0u);
    // The server may still answer; the wait and the two seconds give a late reply the time to do
    // harm before the checks.
    waitForReplies();
    advance(2.0);
    EXPECT_TRUE(delegate->logins.empty());
    EXPECT_NE(dialog<QeRegisterViewController>(), nullptr);
}

TEST_F(LoginDialogTest, DialogsSwitchInPlaceLeavingOneUnderTheRoot) {
    QGameData::shareInstance().service = {QInfo{"QQ", "12345"}, QInfo{"电话", "400-000"}};
    const auto login = openedLogin();
    // Counts controllers and views separately, since a switch could drop one and leave the other.
    // An ASSERT in a lambda leaves just the lambda, so the test goes on after a failure here, and
    // the class name in the message tells which step it was.
    const auto expectOnly = [this](const std::string& className) {
        ASSERT_EQ(root->childViewControllers().size(), 1u) << className;
        const auto& current = root->childViewControllers().front();
        EXPECT_EQ(current->className(), className);
        EXPECT_EQ(current->view()->superview(), root->view().get()) << className;
        EXPECT_EQ(root->view()->subviews().size(), 1u) << className;
    };
    login->loginView()->fillTextfieldWithUserName("someone1", "");
    tap(login->view(), QLoginView::RegisterTag);
    expectOnly("QeRegisterViewController");
    tap(root->childViewControllers().front()->view(), QRegisterView::AgreementTag);
    expectOnly("QeBulletinViewController");
    const auto agreement = dialog<QeBulletinViewController>();
    EXPECT_EQ(agreement->type(), QeBulletinViewController::AgreementType);
    EXPECT_FALSE(agreement->bulletinView()->textView()->text().empty());
    EXPECT_FALSE(agreement->bulletinView()->confirmButton()->isHidden());
    // Confirming a bulletin goes back to the dialog it was opened from: registration for the
    // agreement here, password recovery for the contacts further down.
    agreement->bulletinView()->confirmButton()->sendTouchUpInside();
    expectOnly("QeRegisterViewController");
    tap(root->childViewControllers().front()->view(), QRegisterView::BackTag);
    expectOnly("QeLoginViewController");

    const auto second = dialog<QeLoginViewController>();
    // This is a new login dialog, so the name is typed again; the recovery dialog must then take
    // it over into its own field.
    second->loginView()->fillTextfieldWithUserName("someone1", "");
    tap(second->view(), QLoginView::ForgetTag);
    expectOnly("QeForgetPasswordViewController");
    const auto recovery = dialog<QeForgetPasswordViewController>();
    EXPECT_EQ(recovery->forgetPasswordView()->userNameField()->text(), "someone1");
    tap(recovery->view(), QForgetPasswordView::ServiceTag);
    expectOnly("QeBulletinViewController");
    const auto contacts = dialog<QeBulletinViewController>();
    // Each contact becomes its name, a tab, its value and an empty line, in the order of the
    // service list. The last one ends with the empty line too.
    EXPECT_EQ(contacts->bulletinView()->textView()->text(), "QQ\t12345\n\n电话\t400-000\n\n");
    contacts->bulletinView()->confirmButton()->sendTouchUpInside();
    expectOnly("QeForgetPasswordViewController");
}

TEST_F(LoginDialogTest, TheInitNoticeReportsSuccessAndTheMaintenanceNoticeHasNoButton) {
    // Type 3 hides the confirm button, so the user has no button to dismiss the notice with, and
    // the text is shown unchanged with its tabs and line breaks.
    QelPlatform::sharedInstance().showBulletinViewWithContent("\t\t\t公告:\n\n明天维护", 3);
    const auto maintenance = dialog<QeBulletinViewController>();
    ASSERT_NE(maintenance, nullptr);
    EXPECT_TRUE(maintenance->bulletinView()->confirmButton()->isHidden());
    EXPECT_EQ(maintenance->bulletinView()->textView()->text(), "\t\t\t公告:\n\n明天维护");
    // Taken off by hand for want of a button. Were it left in place, the root could hold two
    // children and the lookup below would return null.
    maintenance->view()->removeFromSuperview();
    maintenance->removeFromParentViewController();

    // With type 2, confirming is what completes the init: the delegate gets one success, the
    // notification goes out once, and the notice closes. Empty content doesn't keep the notice
    // from opening.
    QelPlatform::sharedInstance().showBulletinViewWithContent("", 2);
    const auto notice = dialog<QeBulletinViewController>();
    ASSERT_NE(notice, nullptr);
    notice->bulletinView()->confirmButton()->sendTouchUpInside();
    ASSERT_EQ(delegate->inits.size(), 1u);
    EXPECT_EQ(delegate->inits[0].result, QelPlatformCallbackResult::Success);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), QeBulletinViewController::initSucceededNotification),
              1);
    EXPECT_TRUE(root->childViewControllers().empty());
}

TEST_F(LoginDialogTest, ThePanelIsCentredAndTheDialogFillsTheScreenForTheOrientation) {
    const auto login = openedLogin();
    EXPECT_EQ(login->view()->frame(), uikit::CGRectMake(0, 0, 320, 480));
    // Centred both ways on the portrait screen: (320 - 284) / 2 = 18 and (480 - 275) / 2 = 102.5.
    EXPECT_EQ(login->loginView()->mainView()->frame(), uikit::CGRectMake(18, 102.5, 284, 275));

    struct Case {
        const char* version;
        int orientation;
        uikit::CGRect frame;
    };
    // Before iOS 8 the screen bounds stay portrait when the device turns, so landscape on 7.0 has
    // to swap the sides to 480 x 320. From iOS 8 the bounds follow the orientation by themselves,
    // and swapping again would be wrong, so the 8.0 case keeps the size it is given.
    for (const Case& c :
         {Case{"7.0", uikit::UIInterfaceOrientationLandscapeLeft, uikit::CGRectMake(0, 0, 480, 320)},
          Case{"8.0", uikit::UIInterfaceOrientationLandscapeRight, uikit::CGRectMake(0, 0, 320, 480)},
          Case{"7.0", uikit::UIInterfaceOrientationPortrait, uikit::CGRectMake(0, 0, 320, 480)}}) {
        // The version goes first, so that it is in place by the time the orientation changes. The
        // same dialog is used throughout and must follow without being reopened.
        uikit::UIDevice::currentDevice().setSystemVersionForTesting(c.version);
        uikit::UIApplication::sharedApplication().setStatusBarOrientation(c.orientation);
        EXPECT_EQ(login->view()->frame(), c.frame) << c.version << " " << c.orientation;
        const uikit::CGRect panel = login->loginView()->mainView()->frame();
        // On the swapped screen this gives (480 - 284) / 2 = 98, and on the others 18 again.
        EXPECT_EQ(panel.origin.x, (c.frame.size.width - 284) / 2) << c.version << " " << c.orientation;
    }
}

TEST_F(LoginDialogTest, TheKeyboardRollsTheDialogUpOnlyWhenItCoversTheField) {
    const auto login = openedLogin();
    // The field must have the focus before the keyboard is announced, because the shift is worked
    // out from the active field.
    ASSERT_TRUE(login->loginView()->passwordField()->becomeFirstResponder());
    uikit::UIKeyboard::postWillShow(216);
    // The password field's bottom is at 248.5, above the keyboard's top at 264.
    EXPECT_EQ(login->view()->frame().origin.y, 0);

    tap(login->view(), QLoginView::ForgetTag);
    const auto recovery = dialog<QeForgetPasswordViewController>();
    ASSERT_TRUE(recovery->forgetPasswordView()->codeField()->becomeFirstResponder());
    uikit::UIKeyboard::postWillShow(216);
    // The code field's bottom is at 102.5 + 155 + 6 + 30 = 293.5: up by 293.5 - 264 + 30.
    EXPECT_EQ(recovery->view()->frame().origin.y, -59.5);
    uikit::UIKeyboard::postWillHide();
    EXPECT_EQ(recovery->view()->frame().origin.y, 0);

    // Raises the keyboard again so that the return key has a shift to undo. Return alone gives up
    // the focus, puts the dialog back at 0 and forgets the active field, with no hide notification
    // posted.
    uikit::UIKeyboard::postWillShow(216);
    EXPECT_TRUE(recovery->forgetPasswordView()->codeField()->pressReturn());
    EXPECT_FALSE(recovery->forgetPasswordView()->codeField()->isFirstResponder());
    EXPECT_EQ(recovery->view()->frame().origin.y, 0);
    EXPECT_EQ(recovery->forgetPasswordView()->activeTextField(), nullptr);
}

TEST_F(LoginDialogTest, ControlsSitWhereThePanelPutsThem) {
    struct Case {
        const char* name;
        std::shared_ptr<uikit::UIView> view;
        uikit::CGRect frame;
    };
    // These controllers are never attached to the root, so the frames come from the dialogs' own
    // layout.
    const auto login = std::make_shared<QeLoginViewController>();
    const auto recovery = std::make_shared<QeForgetPasswordViewController>();
    const auto reset = std::make_shared<QeResetPasswordViewController>();
    const auto bulletin = std::make_shared<QeBulletinViewController>(QeBulletinViewController::AgreementType);
    const auto recoveryView = recovery->forgetPasswordView();
    // Each frame is relative to the view's own superview. The code field at (70, 6) lies in the
    // code row at (15, 155), which puts it at (85, 161) in the panel; the keyboard test adds up
    // the same 155 and 6. The closed list has the origin and width of the open one, with height 0.
    const std::vector<Case> cases = {
        {"logo", login->loginView()->logoView(), uikit::CGRectMake(101, 15, 82, 34)},
        {"name field", login->loginView()->userNameField(), uikit::CGRectMake(50, 6, 160, 30)},
        {"list button", login->loginView()->userListButton(), uikit::CGRectMake(210, 2, 38, 38)},
        {"remember box", login->loginView()->rememberButton(), uikit::CGRectMake(15, 160, 86, 18)},
        {"closed list", login->loginView()->userListView(), uikit::CGRectMake(15, 100, 253, 0)},
        {"code row", recoveryView->codeField()->superview()->shared_from_this(),
         uikit::CGRectMake(15, 155, 138, 42)},
        {"code field", recoveryView->codeField(), uikit::CGRectMake(70, 6, 60, 30)},
        {"code button", recoveryView->codeButton(), uikit::CGRectMake(163, 158, 103, 35)},
        {"service button", recoveryView->mainView()->viewWithTag(QForgetPasswordView::ServiceTag),
         uikit::CGRectMake(201, 252, 83, 23)},
        {"new password field", reset->resetPasswordView()->passwordField(),
         uikit::CGRectMake(70, 6, 160, 30)},
        {"agreement text", bulletin->bulletinView()->textView(), uikit::CGRectMake(12, 55, 260, 165)},
        {"agreement button", bulletin->bulletinView()->confirmButton(), uikit::CGRectMake(82, 230, 120, 35)},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.view, nullptr) << c.name;
        EXPECT_EQ(c.view->frame(), c.frame) << c.name;
    }
    // In UIKit's mask 45 is 1 + 4 + 8 + 32, the flexible left, right, top and bottom margins.
    // Width and height are not flexible, so the view keeps its size when its parent changes.
    EXPECT_EQ(login->loginView()->autoresizingMask(), 45u);
    EXPECT_EQ(recoveryView->codeButton()->count(), 60);
    EXPECT_EQ(recoveryView->codeField()->clearButtonMode(), uikit::UITextFieldViewMode::Never);
    EXPECT_TRUE(login->loginView()->passwordField()->isSecureTextEntry());
}

TEST_F(LoginDialogTest, TheFactoryMakesTheDialogsAndLeavesTheOtherScreensToTheOneItWraps) {
    // Stands in for the rest of the game's screens: the account and payment controllers checked
    // below have to come from this wrapped factory.
    const auto others = std::make_shared<ScreenFactoryDouble>();
    QeLoginScreenFactory wrapping(others);
    EXPECT_EQ(wrapping.makeLoginViewController()->className(), "QeLoginViewController");
    // The factory returns a general controller type, so the cast is needed to see that type and
    // content were both handed on.
    const auto notice =
        std::dynamic_pointer_cast<QeBulletinViewController>(wrapping.makeBulletinViewController(3, "维护"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->type(), 3);
    EXPECT_EQ(notice->content(), "维护");
    EXPECT_EQ(wrapping.makeAccountViewController()->className(), "QeAccountViewController");
    EXPECT_EQ(wrapping.makePaymentWayViewController(std::string("c1"))->className(),
              "QePaymentWayViewController");
    // With nothing to wrap, the screens it doesn't make itself come back as null, so callers must
    // be ready for that.
    QeLoginScreenFactory alone;
    EXPECT_EQ(alone.makeAccountViewController(), nullptr);
    EXPECT_EQ(alone.makeAssistiveTouchParentView(uikit::CGRectMake(0, 0, 1, 1)), nullptr);
}

}  // namespace
