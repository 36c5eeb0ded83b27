/*
 * Drives the game's channel adapter the way the scripts do: Lua calls go through the bridge to the
 * adapter, its requests end at a fake signed server, and results come back to Lua functions that
 * count and keep them. A screen factory stands behind the platform and counts login screens, and
 * the tests finish a login by hand through the platform's delegate. Much of this happens on later
 * turns of the main loop, so a test waits for a login screen before completing the login, and for
 * a script call before reading what the script received.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CCLuaBridge.h"
#include "channelSrc/PlatformQelPlay.h"
#include "extensions/ios/channel/SDKGameManager.h"
#include "integrated_sdk/Model/QeIntegratedSDKConfiguration.h"
#include "integrated_sdk/QeIntegratedSDK.h"
#include "ios/AppController.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/ClassRegistry.h"
#include "runtime/foundation/RunLoop.h"
#include "tests/channelSrc/ChannelAdapterFixture.h"
#include "tests/support/ScriptGlobals.h"

namespace {

using cocos2d::CCLuaBridge;
using cocos2d::LuaBridgeFunctionId;
using foundation::Dictionary;
using foundation::Value;

// The platform's screens before they exist: the login screen is recorded, and the test logs the
// player in when it wants to, as the screen would after the platform accepted the password.
class LoginScreenFactory : public QelPlatformScreenFactory {
public:
    // Null answers stand for the screens that these tests never look at; only the login screen
    // gets a controller.
    std::shared_ptr<QeAssistiveTouchContainer> makeAssistiveTouchParentView(uikit::CGRect) override {
        return nullptr;
    }
    // A request for a second login is visible only through this count, as each call answers a new
    // plain controller that keeps no link to the login.
    std::shared_ptr<uikit::UIViewController> makeLoginViewController() override {
        ++loginScreens;
        return std::make_shared<uikit::UIViewController>();
    }
    std::shared_ptr<uikit::UIViewController> makeBulletinViewController(int, const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<uikit::UIViewController> makeAccountViewController() override { return nullptr; }
    std::shared_ptr<uikit::UIViewController> makePaymentAmountViewController(const QNullableText&) override {
        return nullptr;
    }
    std::shared_ptr<uikit::UIViewController> makePaymentWayViewController(const QNullableText&) override {
        return nullptr;
    }

    // Hands the result straight to the platform's delegate. Only the user id varies between tests.
    // With no delegate set nothing is delivered, and the caller's next wait is what fails.
    static void completeLogin(const std::string& userId) {
        QelPlatformCallbackResult result;
        result.userId = userId;
        result.sign = "psign";
        result.timeStamp = "1700000000";
        if (const auto delegate = QelPlatform::sharedInstance().delegate()) {
            delegate->loginCallBack(result);
        }
    }

    // A running total for the whole test: waiting for 2 means the login was shown again after the
    // first time.
    int loginScreens = 0;
};

class PlatformQelPlayTest : public ChannelAdapterFixture {
protected:
    void SetUp() override {
        ChannelAdapterFixture::SetUp();
        installAdapter(screens);
        // A fatal failure inside installAdapter only returns from that function, so it has to be
        // looked up here before the set-up goes on.
        if (HasFatalFailure()) {
            return;
        }
        // The Lua side of the checks: calls starts at 0 and received stays nil until onLogin runs,
        // after which it holds the latest result.
        ASSERT_TRUE(script_globals::run(R"(
            calls = 0
            function onLogin(result) calls = calls + 1; received = result end
        )"));
    }

    // The cast to a reference throws when the installed adapter is of another class, so a wrong
    // set-up cannot go on unnoticed.
    PlatformQelPlay& qelPlay() { return dynamic_cast<PlatformQelPlay&>(*adapter); }

    static bool run(const std::string& code) { return script_globals::run(code); }
    // Waits for at least count screens, so an extra screen does not end in a timeout; a test that
    // needs an exact number has to compare it afterwards.
    bool untilLoginScreens(int count) {
        return runMainLoopUntil([&] { return screens->loginScreens >= count; });
    }
    // Reads the Lua global on each check, so it sees the count change as soon as the callback has
    // run.
    static bool untilScriptCalls(int count) {
        return runMainLoopUntil([&] { return script_globals::read("calls").intValue() >= count; });
    }

    // Made together with the fixture, before SetUp hands it to the adapter. The test shares
    // ownership and can therefore read the count at any time.
    std::shared_ptr<LoginScreenFactory> screens = std::make_shared<LoginScreenFactory>();
};

TEST_F(PlatformQelPlayTest, TheLoginRoadFromTheScriptToItsCallback) {
    EXPECT_EQ(adapter->getSDKType(), 28);
    // The script asks for the login before the SDK is ready: it starts once the init succeeds.
    ASSERT_TRUE(run(R"(
        CCLuaObjcBridge.callStaticMethod("SDKGameManager", "showLoginSDK", {luaCallbackFunction = onLogin})
        CCLuaObjcBridge.callStaticMethod("SDKGameManager", "setSDKParams", {channelProperty1 = 77})
    )"));
    // The id is saved while the request is pending: delivery clears the adapter's copy, and the
    // retain count can only be asked for by id.
    const LuaBridgeFunctionId callback = qelPlay().pendingLoginCallback();
    ASSERT_TRUE(callback);
    ASSERT_TRUE(untilLoginScreens(1));
    EXPECT_TRUE(qelPlay().isInitSdk());
    // Showing the screen must not call the script yet; the result comes only after the login is
    // completed.
    EXPECT_EQ(script_globals::read("calls"), Value(0));

    LoginScreenFactory::completeLogin("10001");
    ASSERT_TRUE(untilScriptCalls(1));
    // The script may be called before the last requests have finished, so the network is left to
    // go idle before calls are counted.
    ASSERT_TRUE(runUntilNetworkIdle());

    // The wait above accepts one call or more; this line demands exactly one.
    EXPECT_EQ(script_globals::read("calls"), Value(1));
    EXPECT_EQ(script_globals::read("received"),
              Value(Dictionary{{"openid", "10001"}, {"userName", ""}, {"sdktype", 28}}));
    EXPECT_EQ(CCLuaBridge::retainCount(callback), 0) << "the function is released once delivered";
    EXPECT_FALSE(qelPlay().pendingLoginCallback());

    // The notice request is the pass check of the login and carries the user id the platform
    // reported.
    const auto notices = signedApi.callsFor("notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].signatureValid);
    EXPECT_EQ(notices[0].parameter("uid"), "10001");
    EXPECT_EQ(signedApi.callsFor("user_login").size(), 1u);
    EXPECT_EQ(signedApi.callsFor("active").size(), 1u);
    EXPECT_EQ(QeIntegratedSDKConfiguration::sharedConfiguration().initInfo.ccFromId, "77")
        << "a number from the script is read as its text";

    // A second final login with no new request reaches no script function.
    const std::size_t callsBefore = signedApi.calls().size();
    QeIntegratedSDK::sharedSDK().requestGameAnnouncement(Dictionary{});
    // Waiting for one more recorded call shows that the request really went out, so the unchanged
    // script count below is not due to nothing having run.
    ASSERT_TRUE(signedApi.waitForCalls(callsBefore + 1));
    ASSERT_TRUE(runUntilNetworkIdle());
    EXPECT_EQ(script_globals::read("calls"), Value(1));
}

TEST_F(PlatformQelPlayTest, AFailedPassCheckShowsTheLoginAgainWithTheSameFunction) {
    // With state false the pass check refuses a login that the platform itself accepted. The reply
    // must be in place before the login is completed.
    signedApi.setJsonReply("notice", Dictionary{{"info", Dictionary{{"state", false}}}});
    ASSERT_TRUE(run(R"(
        CCLuaObjcBridge.callStaticMethod("SDKGameManager", "setSDKParams", {channelProperty1 = "77"})
        CCLuaObjcBridge.callStaticMethod("SDKGameManager", "showLoginSDK", {luaCallbackFunction = onLogin})
    )"));
    ASSERT_TRUE(untilLoginScreens(1));
    LoginScreenFactory::completeLogin("10001");
    // The script asked for a login only once, so the second screen is opened by the refusal alone.
    ASSERT_TRUE(untilLoginScreens(2));
    ASSERT_TRUE(runUntilNetworkIdle());
    // A refused login reaches neither the script nor the user_login request.
    EXPECT_EQ(script_globals::read("calls"), Value(0));
    EXPECT_TRUE(signedApi.callsFor("user_login").empty());

    // With the usual reply back, the second attempt passes and its result goes to the function
    // kept since the first request.
    signedApi.setJsonReply("notice", testsupport::FakeSignedApiServer::cannedReply("notice"));
    LoginScreenFactory::completeLogin("10001");
    ASSERT_TRUE(untilScriptCalls(1));
    EXPECT_EQ(script_globals::read("received")["openid"], Value("10001"));
}

TEST_F(PlatformQelPlayTest, AReplacedFunctionIsReleasedAndALoginAskedInTheCallbackIsKept) {
    ASSERT_TRUE(run(R"(
        function first() end
        function again(result) calls = calls + 1
            CCLuaObjcBridge.callStaticMethod("SDKGameManager", "showLoginSDK", {luaCallbackFunction = onLogin})
        end
        CCLuaObjcBridge.callStaticMethod("SDKGameManager", "showLoginSDK", {luaCallbackFunction = first})
    )"));
    // Kept because the next request replaces the pending id, and the release of this function is
    // checked afterwards.
    const LuaBridgeFunctionId first = qelPlay().pendingLoginCallback();
    ASSERT_TRUE(run(
        R"(CCLuaObjcBridge.callStaticMethod("SDKGameManager", "showLoginSDK", {luaCallbackFunction = again}))"));
    EXPECT_EQ(CCLuaBridge::retainCount(first), 0) << "the replaced function is let go";

    // Both login requests came before the parameters, so only one login is open when the SDK
    // becomes ready, and it belongs to the second function.
    ASSERT_TRUE(run(
        R"(CCLuaObjcBridge.callStaticMethod("SDKGameManager", "setSDKParams", {channelProperty1 = "77"}))"));
    ASSERT_TRUE(untilLoginScreens(1));
    LoginScreenFactory::completeLogin("10001");
    ASSERT_TRUE(untilScriptCalls(1));
    // again asks for a new login while it is being called. Clearing the pending function after the
    // call instead of before it would lose onLogin here.
    ASSERT_TRUE(untilLoginScreens(2)) << "the login the callback asked for opens";
    EXPECT_TRUE(qelPlay().pendingLoginCallback()) << "and its function waits for the next result";

    // The openid is the user the pass check confirmed.
    Value notice = testsupport::FakeSignedApiServer::cannedReply("notice");
    // The uid is a number in the reply, while the script is expected to get the openid as text.
    notice.mutableDictionary().set("info", Dictionary{{"state", true}, {"uid", 10002}});
    signedApi.setJsonReply("notice", notice);
    LoginScreenFactory::completeLogin("10002");
    // The total of 2 is one call of again and one of onLogin, as both raise the same counter.
    ASSERT_TRUE(untilScriptCalls(2));
    EXPECT_EQ(script_globals::read("received")["openid"], Value("10002"));
}

TEST_F(PlatformQelPlayTest, RoleReportsByTable) {
    // No script parameters are sent in this test, so the game id is put into the shared
    // configuration directly.
    QeIntegratedSDKConfiguration::sharedConfiguration().initInfo.gameIdForQel = "12";
    // script is the text of a Lua table, placed as it stands into the call. Only the parameters
    // listed in values are compared.
    struct Case {
        const char* name;
        const char* script;
        const char* ac;  // nullptr: nothing is sent
        std::vector<std::pair<std::string, std::string>> values;
    };
    // Numbers arrive as text: 1001 becomes "1001" and 50.5 stays "50.5". For a created role the
    // given level 40 is not used: the report carries level 1, VIP level 1 and balance 100, and a
    // missing name is sent empty.
    const Case cases[] = {
        {"level up",
         R"({type = "upLevel", roleId = 1001, roleName = "Ann", serverId = 3, serverName = "S3", roleLevel = 12,
             roleVipLevel = 2, roleJinbi = 50.5})",
         "role_level",
         {{"role_id", "1001"},
          {"new_level", "12"},
          {"vip_level", "2"},
          {"balance", "50.5"},
          {"server_id", "3"}}},
        {"created",
         R"({type = "createRole", roleId = "r9", roleLevel = 40})",
         "role_add",
         {{"role_level", "1"}, {"vip_level", "1"}, {"balance", "100"}, {"role_name", ""}}},
        {"another type", R"({type = "other", roleId = "r9"})", nullptr, {}},
        {"no type", R"({roleId = "r9"})", nullptr, {}},
    };
    for (const Case& c : cases) {
        // The server's record grows from case to case, so each case is judged by the difference
        // from this count.
        const std::size_t before = signedApi.calls().size();
        ASSERT_TRUE(
            run(std::string(R"(CCLuaObjcBridge.callStaticMethod("SDKGameManager", "notifyRoleCreate", )") +
                c.script + ")"))
            << c.name;
        // Waiting also matters for the cases that send nothing: a late request would otherwise be
        // counted in the next case.
        ASSERT_TRUE(runUntilNetworkIdle()) << c.name;
        if (c.ac == nullptr) {
            EXPECT_EQ(signedApi.calls().size(), before) << c.name;
            continue;
        }
        ASSERT_EQ(signedApi.calls().size(), before + 1) << c.name;
        const auto call = signedApi.calls().back();
        EXPECT_EQ(call.ac, c.ac) << c.name;
        EXPECT_TRUE(call.signatureValid) << c.name;
        for (const auto& [name, value] : c.values) {
            EXPECT_EQ(call.parameter(name), value) << c.name << " " << name;
        }
    }

    ASSERT_TRUE(run(R"(CCLuaObjcBridge.callStaticMethod("SDKGameManager", "loginServer",
        {roleId = "r1", roleName = "Ann", serverId = "s1", serverName = "S1", roleLevel = 7, roleVipLevel = 1,
         roleJinbi = 9}))"));
    // The total of 3 is one report from each of the two cases above that send something, plus this
    // one.
    ASSERT_TRUE(signedApi.waitForCalls(3));
    ASSERT_TRUE(runUntilNetworkIdle());
    EXPECT_EQ(signedApi.calls().back().ac, "role_login");
    EXPECT_EQ(signedApi.calls().back().parameter("role_level"), "7");
}

TEST_F(PlatformQelPlayTest, PayOrdersWholeYuanWithTheGamesPayCheck) {
    ASSERT_TRUE(run(
        R"(CCLuaObjcBridge.callStaticMethod("SDKGameManager", "setSDKParams", {channelProperty1 = "77"}))"));
    struct Case {
        const char* amount;
        const char* fen;
        const char* title;
    };
    // Fractions of a yuan are cut off before the change to fen: 6.9 becomes 6, then 600 fen, and
    // the title shows 6 x 10 = 60 coins. Text that is no number counts as 0. The amounts are Lua
    // source, hence the escaped quotes around abc.
    for (const Case& c :
         {Case{"6", "600", "60个金币"}, Case{"6.9", "600", "60个金币"}, Case{"\"abc\"", "0", "0个金币"}}) {
        ASSERT_TRUE(run(std::string(R"(CCLuaObjcBridge.callStaticMethod("SDKGameManager", "showPaySDK",
            {roleId = 1001, serverId = 3, serverName = "S3", roleName = "Ann", payCode = "x", amount = )") +
                        c.amount + "})"));
        // Orders pile up over the rounds and the last is this round's. The loop is not run in
        // between, so the order must be recorded by the time the script call returns.
        const auto order = signedApi.callsFor("make_order").back();
        EXPECT_EQ(order.parameter("amount"), c.fen) << c.amount;
        EXPECT_EQ(order.parameter("role_id"), "1001") << c.amount;
        EXPECT_EQ(order.parameter("callback_info"), "00") << c.amount;
        // The address is expected in percent-encoded form, with the port of the running fake
        // server filled in.
        EXPECT_EQ(order.parameter("notify_url"), "http%3A%2F%2F127.0.0.1%3A" +
                                                     std::to_string(signedApi.http().port()) +
                                                     "%2Fpaycheck%2Fconfirm%2FQelPlay_Ios_New")
            << c.amount;
        const QeIntegratedSDKConfiguration& configuration =
            QeIntegratedSDKConfiguration::sharedConfiguration();
        EXPECT_EQ(configuration.paymentInfo.orderTitle, c.title) << c.amount;
        EXPECT_EQ(configuration.orderIdForQel, std::optional<std::string>("Q123")) << c.amount;
    }
}

TEST_F(PlatformQelPlayTest, SwitchAccountAndPaymentReturns) {
    ASSERT_TRUE(run(
        R"(CCLuaObjcBridge.callStaticMethod("SDKGameManager", "showLoginSDK", {luaCallbackFunction = onLogin}))"));
    const LuaBridgeFunctionId callback = qelPlay().pendingLoginCallback();
    adapter->switchAccount();
    // The same id shows that switching the account keeps the waiting function instead of releasing
    // or replacing it.
    EXPECT_EQ(qelPlay().pendingLoginCallback(), callback);
    EXPECT_FALSE(qelPlay().isInitSdk());
    // The SDK counts as not initialised at this point, and a payment app's return must still be
    // reported as handled.
    EXPECT_TRUE(adapter->handleOpenURL("wx123://pay/?ret=0", "com.tencent.xin"));
}

}  // namespace
