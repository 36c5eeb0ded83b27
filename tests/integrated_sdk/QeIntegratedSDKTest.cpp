/*
 * Drives the QeIntegratedSDK facade from login, activation and payment through to the requests the
 * fake server records and the notifications, alerts and panels that come out. The basic tests play
 * the platform by calling QeQelPlaySDK's callbacks directly; the pass check, a "notice" request,
 * then decides the final login result. The forwarding tests swap in a recording adapter to see
 * which call the facade passes on. The last test uses the base adapter alone and listens to what
 * it posts. Results arrive on the main loop, so tests wait for them before they count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "integrated_sdk/Factories/QePlatformSDKFactory.h"
#include "integrated_sdk/Model/QeIntegratedSDKCallBackResult.h"
#include "integrated_sdk/Model/QeIntegratedSDKConfiguration.h"
#include "integrated_sdk/Model/QeIntegratedSDKNotifications.h"
#include "integrated_sdk/Products/QeQelPlaySDK.h"
#include "integrated_sdk/QeIntegratedSDK.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/UserDefaults.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIAlertView.h"
#include "tests/integrated_sdk/ChannelLayerFixture.h"

namespace {

class QeIntegratedSDKTest : public ChannelLayerFixture {
protected:
    void SetUp() override {
        ChannelLayerFixture::SetUp();
        foundation::NotificationCenter::defaultCenter().addObserver(
            this, kQelIntegratedSDKLoginResultNotification, nullptr,
            [this](const foundation::Notification& n) {
                const auto record = QeIntegratedSDKCallBackResult::fromUserInfo(n.userInfo);
                // A notification without a readable record still adds an entry, so the number of
                // final logins stays right.
                finalLogins.push_back(record ? *record : QeIntegratedSDKCallBackResult{});
            });
        // Set after the base SetUp, which resets the configuration; the pass check sends it as
        // "game_id".
        QeIntegratedSDKConfiguration::sharedConfiguration().initInfo.gameIdForQel = "12";
    }
    void TearDown() override {
        foundation::NotificationCenter::defaultCenter().removeObserver(this);
        ChannelLayerFixture::TearDown();
    }

    // The platform's login as the adapter reports it, answered by the pass check.
    void platformLogin() {
        // Stands for a player who has signed in on the platform. The three values travel in the
        // "data" parameter of the pass check as "uid", "sign" and "time".
        QelPlatformCallbackResult result;
        result.userId = "10001";
        result.sign = "psign";
        result.timeStamp = "1700000000";
        // Goes through QeQelPlaySDK even in the tests where the facade's own adapter is a
        // recorder, so those can be answered in the same way.
        QeQelPlaySDK::sharedSDK()->loginCallBack(result);
    }

    std::vector<QeIntegratedSDKCallBackResult> finalLogins;
};

TEST_F(QeIntegratedSDKTest, PassCheckReplies) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int result;
        bool alert;
        bool panel;
        bool userLogin;
    };
    const auto notice = [this](foundation::Value reply) { signedApi.setJsonReply("notice", reply); };
    // The columns after the arrangement are the final result (0 for success, 1 for failure), then
    // whether an alert, an announcement panel and a "user_login" request are expected.
    const Case cases[] = {
        {"confirmed", [] {}, 0, false, false, true},
        {"forbidden, with an announcement",
         [&] {
             // "forbid" wins over the confirmed "info": the login fails and "msg" becomes the
             // alert. The announcement is independent of that and is shown all the same, because
             // the outer "state" is true.
             notice(
                 foundation::Dictionary{{"forbid", true},
                                        {"msg", "封号"},
                                        {"info", foundation::Dictionary{{"state", true}}},
                                        {"state", true},
                                        {"data", foundation::Dictionary{{"title", "T"}, {"content", "C"}}}});
         },
         1, true, true, false},
        {"not confirmed",
         [&] {
             // Only "info" is sent; the absent fields count as not forbidden and nothing to
             // announce, so there is neither alert nor panel.
             notice(foundation::Dictionary{{"info", foundation::Dictionary{{"state", false}}}});
         },
         1, false, false, false},
        {"null fields",
         [&] {
             // Null fields must neither crash the check nor confirm the login, and the text "1" as
             // the outer "state" brings up no panel.
             notice(foundation::Dictionary{{"forbid", nullptr}, {"info", nullptr}, {"state", "1"}});
         },
         1, false, false, false},
        {"not JSON",
         [this] {
             testsupport::HttpReply reply;
             reply.body = "oops";
             signedApi.setReply("notice", reply);
         },
         1, false, false, false},
        {"cut transfer", [this] { signedApi.dropConnection("notice"); }, 1, false, false, false},
    };
    for (const Case& c : cases) {
        c.arrange();
        finalLogins.clear();
        uikit::UIAlertView::resetForTesting();
        // The counts are taken afresh for each case because the window and the server's record
        // carry over: a panel shown by one case is not closed before the next.
        const std::size_t windowViews = window->subviews().size();
        const std::size_t userLogins = signedApi.callsFor("user_login").size();

        // The login has to be asked for first; the platform's answer then starts the pass check.
        QeIntegratedSDK::sharedSDK().login();
        platformLogin();
        ASSERT_TRUE(runMainLoopUntil([this] { return !finalLogins.empty(); })) << c.name;
        // The final login may come before the requests that follow it; waiting for an idle network
        // lets a "user_login" arrive before it is counted.
        ASSERT_TRUE(runUntilNetworkIdle()) << c.name;
        // Lets timers due within half a second fire, so that a late alert, panel or second result
        // is counted too.
        foundation::RunLoop::main().advanceBy(0.5);

        ASSERT_EQ(finalLogins.size(), 1u) << c.name;
        EXPECT_EQ(finalLogins[0].result, c.result) << c.name;
        EXPECT_EQ(uikit::UIAlertView::shownAlerts().size(), c.alert ? 1u : 0u) << c.name;
        EXPECT_EQ(window->subviews().size(), windowViews + (c.panel ? 1 : 0)) << c.name;
        EXPECT_EQ(signedApi.callsFor("user_login").size(), userLogins + (c.userLogin ? 1 : 0)) << c.name;
    }
    const auto notices = signedApi.callsFor("notice");
    ASSERT_FALSE(notices.empty());
    // Compares the whole text, so the order of the keys counts as well as their values. The first
    // notice belongs to the first case.
    EXPECT_EQ(notices[0].parameter("data"),
              R"({"sign":"psign","uid":"10001","channel":"qel","time":"1700000000","game_id":"12"})");
}

TEST_F(QeIntegratedSDKTest, AConfirmedLoginCarriesThePassCheckProof) {
    QeIntegratedSDK::sharedSDK().login();
    platformLogin();
    ASSERT_TRUE(runMainLoopUntil([this] { return !finalLogins.empty(); }));
    EXPECT_EQ(finalLogins[0].userId, "10001");
    // "sn1" comes from the "info" part of the canned notice reply; the platform's own signature
    // was "psign", so the two cannot be mistaken for each other.
    EXPECT_EQ(finalLogins[0].qel_sign, "sn1");
    EXPECT_EQ(finalLogins[0].qel_time, "1700000000");
    // The canned reply's outer "state" is false, which ends in this log line instead of a panel.
    EXPECT_TRUE(foundation::Log::contains("\n没有可显示的公告"));
}

TEST_F(QeIntegratedSDKTest, TwoLoginsBeforeThePlatformAnswersStartOnePassCheck) {
    QeIntegratedSDK::sharedSDK().login();
    QeIntegratedSDK::sharedSDK().login();
    platformLogin();
    ASSERT_TRUE(runMainLoopUntil([this] { return !finalLogins.empty(); }));
    // A second pass check would still be under way when the first result arrives, so the counts
    // wait until the network is idle.
    ASSERT_TRUE(runUntilNetworkIdle());
    EXPECT_EQ(signedApi.callsFor("notice").size(), 1u);
    EXPECT_EQ(finalLogins.size(), 1u);
}

TEST_F(QeIntegratedSDKTest, TheFirstInitResultActivatesOnceWhateverItSays) {
    QeIntegratedSDK& sdk = QeIntegratedSDK::sharedSDK();
    // Starts with a failure on purpose: the activation is sent for that first result, and the two
    // successes after it must not send another.
    for (const bool succeeds : {false, true, true}) {
        sdk.initSDKWithInitInfo(QeIntegratedSDKConfiguration::sharedConfiguration().initInfo);
        if (succeeds) {
            QeQelPlaySDK::sharedSDK()->initializationDidSucceed();
        } else {
            QeQelPlaySDK::sharedSDK()->initializationDidFailWithErrorCode("qelPlatformNetworkError", "x");
        }
    }
    ASSERT_TRUE(runUntilNetworkIdle());
    EXPECT_EQ(signedApi.callsFor("active").size(), 1u);
    // Nobody has logged in at this point, so the parameter is sent but empty; an absent one would
    // read "<missing>".
    EXPECT_EQ(signedApi.callsFor("active")[0].parameter("user_id"), "");
    // The mark is kept in the user defaults.
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey("firstActive"), "0");
}

TEST_F(QeIntegratedSDKTest, OrderOutcomes) {
    QeIntegratedSDKPaymentInfo payment;
    payment.amount = 6;
    payment.notifyURL = signedApi.payCheckUrl();
    payment.userInfo = "00";

    // A refusal without "msg" leaves nothing to tell the player, so it is only logged.
    signedApi.setJsonReply("make_order", foundation::Dictionary{{"state", false}});
    QeIntegratedSDK::sharedSDK().payWithPaymentInfo(payment);
    // Checked right after the call without running the main loop: the order request blocks until
    // its reply is there.
    EXPECT_TRUE(uikit::UIAlertView::shownAlerts().empty());
    EXPECT_TRUE(foundation::Log::contains("errorMessageISSPACE"));

    signedApi.setJsonReply("make_order", foundation::Dictionary{{"state", false}, {"msg", "余额不足"}});
    QeIntegratedSDK::sharedSDK().payWithPaymentInfo(payment);
    // Exactly one alert in total, which also confirms that the refusal before it showed none.
    ASSERT_EQ(uikit::UIAlertView::shownAlerts().size(), 1u);
    EXPECT_EQ(uikit::UIAlertView::shownAlerts()[0]->title(), "提示");
    EXPECT_EQ(uikit::UIAlertView::shownAlerts()[0]->message(), "余额不足");

    // Replies stay set, so the canned success has to be put back by hand.
    signedApi.setJsonReply("make_order", testsupport::FakeSignedApiServer::cannedReply("make_order"));
    // A custom user id takes the place of the current user in the order, as the "user_id" below
    // shows.
    payment.customUId = std::string("c77");
    QeIntegratedSDK::sharedSDK().payWithPaymentInfo(payment);
    // "Q123" is the order id of the canned reply, kept in the configuration once the order
    // succeeds.
    EXPECT_EQ(QeIntegratedSDKConfiguration::sharedConfiguration().orderIdForQel,
              std::optional<std::string>("Q123"));
    EXPECT_EQ(signedApi.callsFor("make_order").back().parameter("user_id"), "c77");
}

TEST_F(QeIntegratedSDKTest, MixedPaymentAsksTheWayOnceASecond) {
    // With mixed payment on, the facade first asks the server for the way to pay ("income_way")
    // and places the order only after that answer.
    QeIntegratedSDKConfiguration::sharedConfiguration().initInfo.isMixPay = true;
    QeIntegratedSDKPaymentInfo payment;
    payment.amount = 6;
    QeIntegratedSDK& sdk = QeIntegratedSDK::sharedSDK();

    sdk.payWithPaymentInfo(payment);
    // Comes while the first request is still within its second, so it must send nothing and only
    // show the busy text.
    sdk.payWithPaymentInfo(payment);
    ASSERT_TRUE(runMainLoopUntil([this] { return !signedApi.callsFor("make_order").empty(); }));
    ASSERT_TRUE(runUntilNetworkIdle());
    EXPECT_EQ(signedApi.callsFor("income_way").size(), 1u);
    EXPECT_EQ(signedApi.callsFor("income_way")[0].parameter("channel"), "appleqel");
    // The way the server answered, "qel", is handed on with the order.
    EXPECT_EQ(signedApi.callsFor("make_order")[0].parameter("appleqel_income_way"), "qel");
    int busyTexts = 0;
    for (const auto& hud : uikit::MBProgressHUD::shownHUDs()) {
        // Other progress views may be shown during a payment, so only those with the busy text are
        // counted.
        if (hud->labelText() == "充值过快，请稍等一会") {
            ++busyTexts;
            EXPECT_EQ(hud->hideDelay(), 0.5);
        }
    }
    EXPECT_EQ(busyTexts, 1) << "the second request within the second is turned away with the busy text";

    // Still busy although the network is idle: the lock goes by the clock, not by the arrival of
    // the reply.
    EXPECT_TRUE(sdk.isPayTypeRequestBusy());
    // Moves the main loop's clock forward by the full second without really waiting.
    foundation::RunLoop::main().advanceBy(1.0);
    EXPECT_FALSE(sdk.isPayTypeRequestBusy());
    // Counted before the request goes: the server may see it before the next line runs.
    const std::size_t callsBefore = signedApi.calls().size();
    sdk.payWithPaymentInfo(payment);
    // Waits for one more request of any kind than before, so the idle check below cannot pass
    // before the new request has reached the server.
    ASSERT_TRUE(signedApi.waitForCalls(callsBefore + 1));
    ASSERT_TRUE(runUntilNetworkIdle());
    EXPECT_EQ(signedApi.callsFor("income_way").size(), 2u);
}

// An adapter that writes down what the facade asks of it.
class RecordingAdapter : public QeAbstractSDK {
public:
    // Each override writes its own name, followed by its arguments separated by spaces, with flags
    // as YES or NO. Tests compare these texts exactly. None of them reports a result back, so a
    // test has to play the platform's answer itself.
    void login() override { calls.push_back("login"); }
    void autoLogin() override { calls.push_back("autoLogin"); }
    void loginAndCheckUpdates(bool checkUpdates) override {
        calls.push_back(std::string("loginAndCheckUpdates ") + (checkUpdates ? "YES" : "NO"));
    }
    void logout() override { calls.push_back("logout"); }
    void chooseGameServer(const std::string& serverId) override {
        calls.push_back("chooseGameServer " + serverId);
    }
    void showAccountCenter() override { calls.push_back("showAccountCenter"); }
    void showAssistiveTouch() override { calls.push_back("showAssistiveTouch"); }
    void hideAssistiveTouch() override { calls.push_back("hideAssistiveTouch"); }
    void canShowFloatIcon(bool canShow) override {
        calls.push_back(std::string("canShowFloatIcon ") + (canShow ? "YES" : "NO"));
    }
    void closeRecharge(bool close, const std::string& promptMessage) override {
        calls.push_back(std::string("closeRecharge ") + (close ? "YES " : "NO ") + promptMessage);
    }
    void appBecomeActive() override { calls.push_back("appBecomeActive"); }
    void appEnterBackground() override { calls.push_back("appEnterBackground"); }
    void resultOfCustomUserVerification(bool verified, const std::string& userId,
                                        const std::string& errorMessage) override {
        calls.push_back(std::string("resultOfCustomUserVerification ") + (verified ? "YES " : "NO ") +
                        userId + " " + errorMessage);
    }
    void handlePaymentResultCallBack(const std::string& url, const std::string& sourceApplication) override {
        calls.push_back("handlePaymentResultCallBack " + url + " " + sourceApplication);
    }
    bool handleReturnPaymentResultCallBack(const std::string& url,
                                           const std::string& sourceApplication) override {
        calls.push_back("handleReturnPaymentResultCallBack " + url + " " + sourceApplication);
        // The base adapter returns true here; false therefore shows that the facade passes on the
        // adapter's answer and not a fixed one.
        return false;
    }
    std::vector<std::string> calls;
};

class QeIntegratedSDKForwardingTest : public QeIntegratedSDKTest {
protected:
    void SetUp() override {
        QeIntegratedSDKTest::SetUp();
        // Has to follow the base SetUp, whose reset takes out any adapter put in earlier.
        QePlatformSDKFactory::setSdkInstanceForTesting(recorder);
    }
    // Held by the test as well, so its calls can be read after the facade has used it.
    std::shared_ptr<RecordingAdapter> recorder = std::make_shared<RecordingAdapter>();
};

// A call on the facade and the adapter call it must become.
struct Forward {
    std::function<void()> call;
    const char* adapterCall;
};

TEST_F(QeIntegratedSDKForwardingTest, OperationsReachTheAdapterUnchanged) {
    QeIntegratedSDK& sdk = QeIntegratedSDK::sharedSDK();
    // Arguments are chosen to be recognisable in the recorded text, so a dropped, swapped or
    // inverted one shows up as a difference.
    const Forward cases[] = {
        {[&] { sdk.logout(); }, "logout"},
        {[&] { sdk.chooseGameServer("s3"); }, "chooseGameServer s3"},
        {[&] { sdk.showAccountCenter(); }, "showAccountCenter"},
        {[&] { sdk.showAssistiveTouch(); }, "showAssistiveTouch"},
        {[&] { sdk.hideAssistiveTouch(); }, "hideAssistiveTouch"},
        {[&] { sdk.canShowFloatIcon(false); }, "canShowFloatIcon NO"},
        {[&] { sdk.closeRecharge(true, "维护中"); }, "closeRecharge YES 维护中"},
        {[&] { sdk.appBecomeActive(); }, "appBecomeActive"},
        {[&] { sdk.appEnterBackground(); }, "appEnterBackground"},
        {[&] { sdk.handlePaymentResultCallBack("qel://pay", "wallet"); },
         "handlePaymentResultCallBack qel://pay wallet"},
        {[&] { EXPECT_FALSE(sdk.handleReturnPaymentResultCallBack("qel://back", "wallet")); },
         "handleReturnPaymentResultCallBack qel://back wallet"},
        {[&] { sdk.resultOfCustomUserVerification(false, "u9", "wrong password"); },
         "resultOfCustomUserVerification NO u9 wrong password"},
    };
    for (const Forward& c : cases) {
        recorder->calls.clear();
        c.call();
        // The whole list is compared, so an operation that reached the adapter twice, or brought
        // another call along, fails too.
        EXPECT_EQ(recorder->calls, std::vector<std::string>{c.adapterCall}) << c.adapterCall;
    }
    ASSERT_TRUE(runUntilNetworkIdle());
    EXPECT_TRUE(signedApi.callsFor("notice").empty()) << "a failed custom verification is not pass-checked";
    // Asks the base adapter directly, to show the default that the recorder overrides.
    EXPECT_TRUE(QeAbstractSDK().handleReturnPaymentResultCallBack("qel://back", "wallet"));
}

TEST_F(QeIntegratedSDKForwardingTest, EveryWayIntoALoginIsAnsweredByThePassCheck) {
    QeIntegratedSDK& sdk = QeIntegratedSDK::sharedSDK();
    // All three entries have to lead to the same pass check, whichever adapter method they end in.
    const Forward cases[] = {
        {[&] { sdk.login(); }, "login"},
        {[&] { sdk.autoLogin(); }, "autoLogin"},
        {[&] { sdk.loginAndCheckUpdates(true); }, "loginAndCheckUpdates YES"},
    };
    for (const Forward& c : cases) {
        recorder->calls.clear();
        // Emptied for each case; a result left from the one before would end the wait at once.
        finalLogins.clear();
        c.call();
        EXPECT_EQ(recorder->calls, std::vector<std::string>{c.adapterCall});
        // The recorder does not answer a login, so the platform's success is reported here.
        platformLogin();
        ASSERT_TRUE(runMainLoopUntil([this] { return !finalLogins.empty(); })) << c.adapterCall;
        EXPECT_EQ(finalLogins[0].result, 0) << c.adapterCall;
        EXPECT_EQ(finalLogins[0].userId, "10001") << c.adapterCall;
    }
    ASSERT_TRUE(runUntilNetworkIdle());
    // One pass check for each of the three logins: each login allows one, and a finished check
    // does not block the next.
    EXPECT_EQ(signedApi.callsFor("notice").size(), 3u);
}

TEST_F(QeIntegratedSDKForwardingTest, AVerifiedCustomUserIsPassCheckedWithoutPlatformData) {
    QeIntegratedSDK::sharedSDK().resultOfCustomUserVerification(true, "u9", "");
    // The text ends in a space because the error message after it is empty.
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"resultOfCustomUserVerification YES u9 "});
    ASSERT_TRUE(runMainLoopUntil([this] { return !finalLogins.empty(); }));
    EXPECT_EQ(finalLogins[0].result, 0);
    const auto notices = signedApi.callsFor("notice");
    ASSERT_EQ(notices.size(), 1u);
    // No platform login took place, so there is no signature, user or time to send and the object
    // is empty.
    EXPECT_EQ(notices[0].parameter("data"), "{}");
}

// What the base adapter's posting operations tell the layer, and the current user they keep.
TEST_F(QeIntegratedSDKTest, TheBaseAdapterPostsTheAgreedRecords) {
    struct Posted {
        std::string name;
        std::optional<QeIntegratedSDKCallBackResult> record;
    };
    std::vector<Posted> posted;
    // Listens to all four notifications at once, so a call that posts a second or a wrong one is
    // noticed. The observers are keyed by the local list's address and not by the test object.
    for (const char* name :
         {kQelIntegratedSDKInitResultNotification, kQelIntegratedSDKLoginResultNotification,
          kQelIntegratedSDKPlatformLoginResultNotification, kQelIntegratedSDKLogoutResultNotification}) {
        foundation::NotificationCenter::defaultCenter().addObserver(
            &posted, name, nullptr, [&posted, name](const foundation::Notification& n) {
                posted.push_back({name, QeIntegratedSDKCallBackResult::fromUserInfo(n.userInfo)});
            });
    }
    QeIntegratedSDKConfiguration& configuration = QeIntegratedSDKConfiguration::sharedConfiguration();
    QeAbstractSDK adapter;
    struct Case {
        std::function<void()> call;
        const char* notification;
        int result;  // -1: no record travels
        const char* currentUserId;
    };
    // The rows build on each other through the shared configuration: the current user is empty at
    // first, becomes "u5" with the login, survives the failed login after it, and is cleared by
    // the logout. A successful platform login posts only the platform's notification; the final
    // login result is left to the pass check.
    const Case cases[] = {
        {[&] { adapter.initializationDidFail(); }, kQelIntegratedSDKInitResultNotification, 1, ""},
        {[&] { adapter.loginDidSucceedWithUserId("u5", "Mira"); },
         kQelIntegratedSDKPlatformLoginResultNotification, 0, "u5"},
        {[&] { adapter.loginDidFailNotify(); }, kQelIntegratedSDKLoginResultNotification, 1, "u5"},
        {[&] { adapter.userDidLogout(); }, kQelIntegratedSDKLogoutResultNotification, -1, ""},
    };
    for (const Case& c : cases) {
        posted.clear();
        c.call();
        // Read straight after the call, so the adapter has to post before it returns.
        ASSERT_EQ(posted.size(), 1u) << c.notification;
        EXPECT_EQ(posted[0].name, c.notification);
        // Turns an absent record into -1, the value the logout row expects.
        EXPECT_EQ(posted[0].record ? posted[0].record->result : -1, c.result) << c.notification;
        EXPECT_EQ(configuration.currentUserId, c.currentUserId) << c.notification;
    }
    // The logout clears the name along with the id.
    EXPECT_EQ(configuration.currentUserName, "");
    // TearDown removes only observers registered under this. These lambdas refer to the local
    // list, so they have to go before it does.
    foundation::NotificationCenter::defaultCenter().removeObserver(&posted);
}

}  // namespace
