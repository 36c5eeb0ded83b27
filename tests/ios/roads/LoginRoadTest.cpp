/*
 * Plays the ways into the game from the login screen: a typed account, a refused password followed
 * by the right one, one-tap registration, and a password recovery that ends in a login. Each test
 * waits for the "road: logged in" line before it examines the requests, so those requests have
 * already been answered. Comparing whole vectors from valuesOfType checks the number and order of
 * requests as well as their content.
 */
#include <string>
#include <vector>

#include "tests/ios/roads/RoadTest.h"

namespace {

using LoginRoadTest = RoadTest;

TEST_F(LoginRoadTest, AnAccountTypedOnTheLoginScreenLogsTheGameIn) {
    start(kLoginOnly);
    logInThroughTheLoginScreen("demo_user", "secret1");
    waitForLog("road: logged in openid=10001 userName= sdktype=28");
    EXPECT_EQ(valuesOfType(0), std::vector<std::string>{"demo_user|secret1"});
    ASSERT_EQ(signedApi.callsFor("notice").size(), 1u) << "the channel's check of the platform's login";
    EXPECT_EQ(signedApi.callsFor("notice")[0].parameter("uid"), "1001");
    EXPECT_TRUE(signedApi.callsFor("notice")[0].signatureValid);
    // waitFor returns the very screen that met the condition, so the floating button is looked for
    // in the same snapshot in which the login view is gone.
    EXPECT_TRUE(waitFor([](const roads::Screen& seen) { return seen.ofClass("QLoginView") == nullptr; },
                        "the login screen closes")
                    .ofClass("QeAssistiveTouchParentView"))
        << "the floating button shows";
}

TEST_F(LoginRoadTest, AWrongPasswordLeavesTheLoginScreenForAnotherTry) {
    // The refusal is set before the client starts, so that the first login request already meets
    // it.
    platform.setReplyData(0, foundation::Dictionary{{"message", "密码错误"}}, 1);
    start(kLoginOnly);
    logInThroughTheLoginScreen("demo_user", "wrong12");
    EXPECT_EQ(waitFor("密码错误").showing("密码错误")->className, "MBProgressHUD")
        << "the server's reason shows";
    waitFor([](const roads::Screen& seen) { return seen.ofClass("MBProgressHUD") == nullptr; },
            "the refusal goes by itself");

    platform.setReplyData(0, platform.cannedData(0));
    // The log's length marks where the second attempt begins. The wait below starts from this
    // index, and the loop at the end checks the lines before it.
    const std::size_t beforeTheRightPassword = client().log().size();
    // The field is found by its masked content: seven stars for the seven characters of "wrong12".
    // A first password of another length needs another number of stars here.
    typeInto("*******", "secret1");
    client().run("key dismiss");
    tapText("快速登录");
    waitForLog("road: logged in", beforeTheRightPassword);
    EXPECT_EQ(valuesOfType(0), (std::vector<std::string>{"demo_user|wrong12", "demo_user|secret1"}));
    for (std::size_t line = 0; line < beforeTheRightPassword; ++line) {
        EXPECT_EQ(client().log()[line].find("road: logged in"), std::string::npos)
            << "no login for the refusal";
    }
}

}  // namespace

namespace {

TEST_F(LoginRoadTest, OneTapRegistrationLogsInWithTheOfferedAccount) {
    start(kLoginOnly);
    tapText("一键注册");
    const roads::Screen offered = waitFor("确定注册");
    const std::string account = offered.fieldAfter("帐号")->value("text");
    const std::string password = offered.fieldAfter("密码")->value("text");
    EXPECT_FALSE(account.empty());
    EXPECT_EQ(password.size(), 6u) << "the offered password shows, for the player to note";
    tapText("确定注册");
    waitForLog("road: logged in openid=10001");
    // The registration must carry exactly the pair that was on screen, joined as account|password.
    EXPECT_EQ(valuesOfType(10), std::vector<std::string>{account + "|" + password});
    EXPECT_TRUE(valuesOfType(0).empty()) << "no separate login";
}

TEST_F(LoginRoadTest, ARecoveredPasswordLogsIn) {
    start(kLoginOnly);
    tapText("忘记密码");
    typeInto("请输入帐号", "player1");
    typeInto("请输入手机号码", "13800000000");
    tapText("获取验证码");
    waitForRequests(12, 1);
    typeAfter("验证码", "4321");
    client().run("key dismiss");
    tapText("确定");
    typeInto("请输入新密码", "newpass1");
    client().run("key dismiss");
    tapText("确定");
    logInThroughTheLoginScreen("player1", "newpass1");
    waitForLog("road: logged in openid=10001");
    EXPECT_EQ(valuesOfType(12), std::vector<std::string>{"player1|13800000000|0"});
    EXPECT_EQ(valuesOfType(11), std::vector<std::string>{"player1|13800000000|4321|0|token"});
    // The new password is sent under the user id u100, not under the typed account name player1,
    // which the login below uses again.
    EXPECT_EQ(valuesOfType(13), std::vector<std::string>{"u100|newpass1"});
    EXPECT_EQ(valuesOfType(0), std::vector<std::string>{"player1|newpass1"});
}

}  // namespace
