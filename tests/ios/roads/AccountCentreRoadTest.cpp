#include <string>
#include <vector>

#include "tests/ios/roads/RoadTest.h"

namespace {

// The account centre, reached as a player reaches it: the floating button after the login, its
// menu's account entry, the account page's rows.
class AccountCentreRoadTest : public RoadTest {
protected:
    void openTheAccountCentre() {
        start(kLoginOnly);
        logInThroughTheLoginScreen("demo_user", "secret1");
        waitForLog("road: logged in");
        tapFloatingMenuEntry(platform.url("/i/a.png"));
        waitFor("账户中心");
    }

    // Waits for the alert that answers a form and presses its button.
    std::string confirmAlert(const std::string& what) {
        const roads::Screen told =
            waitFor([](const roads::Screen& seen) { return seen.newestAlert() != nullptr; }, what);
        client().run("alert 0");
        return told.newestAlert()->message;
    }
};

TEST_F(AccountCentreRoadTest, AChangedPasswordIsTheOneTheRestartedGameLogsInWith) {
    openTheAccountCentre();
    tapRow("修改密码");
    typeInto("输入新密码（6-20位）", "newpass1");
    client().run("key dismiss");
    tapButton("确 定");
    waitForRequests(5, 1);
    EXPECT_EQ(valuesOfType(5), std::vector<std::string>{"u100|demo_user|secret1|newpass1"});
    waitFor("修改密码");
    tapImage("qel_close_off");
    waitFor([](const roads::Screen& seen) { return seen.ofClass("QeAssistiveTouchParentView") != nullptr; },
            "the account centre closes and the floating button is back");

    stop();
    start(kLoginOnly);
    waitFor(
        [](const roads::Screen& seen) {
            return seen.field("demo_user") != nullptr && seen.field("********");
        },
        "the login form filled with the account and its new password");
    tapText("快速登录");
    waitForLog("road: logged in openid=10001");
    EXPECT_EQ(valuesOfType(0), (std::vector<std::string>{"demo_user|secret1", "demo_user|newpass1"}));
}

TEST_F(AccountCentreRoadTest, APhoneIsBoundWithItsCodeAndThenUnbound) {
    openTheAccountCentre();
    tapRow("绑定手机");
    typeInto("输入手机号码", "13800000000");
    tapText("获取验证码");
    waitForRequests(12, 1);
    typeInto("输入验证码", "4321");
    client().run("key dismiss");
    tapButton("绑定手机");
    waitForRequests(7, 1);
    confirmAlert("the binding is answered");

    tapRow("解绑手机");
    waitFor("138****0000");
    tapText("获取验证码");
    waitForRequests(12, 2);
    typeInto("输入验证码", "8765");
    client().run("key dismiss");
    tapButton("解绑手机");
    waitForRequests(8, 1);
    confirmAlert("the unbinding is answered");
    waitFor("绑定手机");
    EXPECT_EQ(valuesOfType(12),
              (std::vector<std::string>{"demo_user|13800000000|1", "demo_user|13800000000|2"}));
    EXPECT_EQ(valuesOfType(7), std::vector<std::string>{"demo_user|13800000000|4321|1|token"});
    EXPECT_EQ(valuesOfType(8), std::vector<std::string>{"demo_user|13800000000|8765|2|token"});
}

}  // namespace
