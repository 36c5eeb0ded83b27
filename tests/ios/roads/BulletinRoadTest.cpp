/*
 * Walks the client through the screens shown in a QBulletinView: the registration agreement, the
 * platform's init notices and the customer-service contacts. Each test starts the client, acts by
 * tapping visible texts, waits for a screen to satisfy a condition, then checks what the screen
 * lists and which requests reached the platform. A notice is set before the start, because it
 * comes ahead of the login. The numbers given to valuesOfType are request types: here 0 carries a
 * login, 10 a registration and 12 a request for a recovery code.
 */
#include <string>
#include <vector>

#include "tests/ios/roads/RoadTest.h"

namespace {

using BulletinRoadTest = RoadTest;

bool showsTheBulletin(const roads::Screen& seen) {
    return seen.ofClass("QBulletinView") != nullptr;
}

TEST_F(BulletinRoadTest, TheAgreementLeadsBackToANewRegistration) {
    start(kLoginOnly);
    tapText("一键注册");
    // The account is copied into a string within this statement, while the temporary Screen that
    // waitFor returned still exists.
    const std::string firstOffer = waitFor("确定注册").fieldAfter("帐号")->value("text");
    tapText("同意QelPlay网络服务协议");
    const roads::Screen agreement = waitFor(showsTheBulletin, "the agreement shows");
    const roads::ScreenView* text = agreement.containing("QelPlay网络游戏使用协议");
    ASSERT_NE(text, nullptr) << agreement.listing();
    EXPECT_EQ(text->className, "UITextView");
    EXPECT_NE(text->value("text").find("八、争议解决与适用法律"), std::string::npos) << "to its last article";
    // The agreement is longer than its view: a finger drags the rest of it into view.
    EXPECT_EQ(text->value("offset"), "(0,0)");
    // The drag starts 5 inside the bottom edge and ends 5 inside the top: with y 100 and height
    // 300, from 395 to 105. Both ends must lie within the text view for it to take the touch.
    drag(*text, text->y + text->height - 5, text->y + 5);
    const roads::Screen dragged = client().screen();
    const roads::ScreenView* scrolled = dragged.containing("QelPlay网络游戏使用协议");
    ASSERT_NE(scrolled, nullptr) << dragged.listing();
    EXPECT_NE(scrolled->value("offset"), "(0,0)") << scrolled->line;
    tapText("确定");
    const roads::Screen again = waitFor("确定注册");
    const std::string secondOffer = again.fieldAfter("帐号")->value("text");
    EXPECT_NE(secondOffer, firstOffer) << "a newly offered account";
    tapText("确定注册");
    waitForLog("road: logged in");
    ASSERT_EQ(valuesOfType(10).size(), 1u);
    // The separator is compared too: for an account "ab12" the first five characters must be
    // "ab12|", so a longer account with the same beginning fails. The password after it is left
    // unchecked.
    EXPECT_EQ(valuesOfType(10)[0].substr(0, secondOffer.size() + 1), secondOffer + "|");
}

TEST_F(BulletinRoadTest, AnInitNoticeIsConfirmedBeforeTheLoginScreen) {
    platform.setNotice(
        foundation::Dictionary{{"type", 2}, {"title", "开服公告"}, {"content", "今晚八点开新服"}});
    start(kLoginOnly);
    const roads::Screen notice = waitFor(showsTheBulletin, "the notice shows");
    EXPECT_EQ(notice.ofClass("QLoginView"), nullptr) << "the login waits for the notice";
    const roads::ScreenView* text = notice.containing("开服公告");
    ASSERT_NE(text, nullptr) << notice.listing();
    EXPECT_NE(text->value("text").find("今晚八点开新服"), std::string::npos) << text->line;
    tapText("确定");
    logInThroughTheLoginScreen("demo_user", "secret1");
    waitForLog("road: logged in openid=10001");
    EXPECT_EQ(valuesOfType(0), std::vector<std::string>{"demo_user|secret1"});
}

TEST_F(BulletinRoadTest, AMaintenanceNoticeStaysWithoutAButtonAndNoLoginOpens) {
    platform.setNotice(foundation::Dictionary{{"type", 1}, {"title", "维护公告"}, {"content", "停服维护"}});
    start(kLoginOnly);
    waitFor(showsTheBulletin, "the maintenance notice shows");
    waitForLog("errorMessage--------系统正在维护");
    // The checks below are about things that must not appear, so the client's clock first moves on
    // to give a late login screen time to open.
    client().run("wait 1");
    const roads::Screen later = client().screen();
    EXPECT_NE(later.ofClass("QBulletinView"), nullptr) << later.listing();
    EXPECT_NE(later.containing("停服维护"), nullptr) << later.listing();
    EXPECT_EQ(later.showing("确定"), nullptr) << "no button to leave by\n" << later.listing();
    EXPECT_EQ(later.ofClass("QLoginView"), nullptr);
    EXPECT_TRUE(platform.callsOfType(0).empty());
}

TEST_F(BulletinRoadTest, TheContactsLeadBackToANewRecovery) {
    start(kLoginOnly);
    tapText("忘记密码");
    typeInto("请输入帐号", "player1");
    tapView("UIButton", 3);  // the customer-service contacts, under the form
    const roads::Screen contacts = waitFor(showsTheBulletin, "the contacts show");
    EXPECT_NE(contacts.containing("10001"), nullptr) << "the server's QQ number\n" << contacts.listing();
    tapText("确定");
    const roads::Screen recovery = waitFor("获取验证码");
    ASSERT_NE(recovery.field("请输入帐号"), nullptr) << "a new, empty recovery form";
    // The account is typed a second time because leaving the contacts opened a fresh form without
    // the earlier text.
    typeInto("请输入帐号", "player1");
    typeInto("请输入手机号码", "13800000000");
    tapText("获取验证码");
    waitForRequests(12, 1);
    EXPECT_EQ(valuesOfType(12), std::vector<std::string>{"player1|13800000000|0"});
}

}  // namespace
