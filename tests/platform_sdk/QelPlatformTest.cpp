/*
 * Exercises the SDK facade as a game would use it: init, login, recharge, payment callbacks,
 * background handling, account centre and logout. The fixture connects the facade to a fake
 * server, a real window and doubles for screens and delegate, and the tests then read what those
 * recorded. Init replies arrive from a worker thread and are handled on the main loop, so tests
 * wait for them before checking, while payment results are checked right after the library
 * answers. User and game data live in singletons shared with the facade, so tests that loop over
 * cases clear the records or restore the screen between cases.
 */
#include "platform_sdk/Class/Public/QelPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/PropertyList.h"
#include "runtime/foundation/UserDefaults.h"
#include "runtime/services/AlipaySDK.h"
#include "runtime/services/Tenpay.h"
#include "runtime/services/WXApi.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UINavigationController.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/platform_sdk/PlatformDoubles.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform/AlipaySigner.h"
#include "tests/support/platform/FakePlatformApiServer.h"

namespace {

using AlipayKeyPair = testsupport::AlipaySigner;

class QelPlatformTest : public PlatformFixture {
protected:
    // The base class runs first because it puts the singletons back to their first state;
    // installing the server address, factory or delegate before it would lose them.
    void SetUp() override {
        PlatformFixture::SetUp();
        installApiRoot(server.apiRootUrl());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        platform().setScreenFactory(factory);
        platform().setDelegate(delegate);
        foundation::NotificationCenter::defaultCenter().addObserver(
            this, "", nullptr, [this](const foundation::Notification& n) { posted.push_back(n.name); });
    }

    // The observer's lambda captures this and the shared application outlives the fixture, so both
    // links are cut before the base class and the members go away.
    void TearDown() override {
        foundation::NotificationCenter::defaultCenter().removeObserver(this);
        uikit::UIApplication::sharedApplication().setKeyWindow(nullptr);
        PlatformFixture::TearDown();
    }

    static QelPlatform& platform() { return QelPlatform::sharedInstance(); }

    // The from-id and game id match those given to the fake server; the touch location and WeChat
    // id are looked for again in the container and in WXApi.
    QelPlatformInitInfo initInfo() const {
        QelPlatformInitInfo info;
        info.fromId = std::string("1001");
        info.gameId = "2002";
        info.assistiveTouchLocation = 4;
        info.weixinAppId = "wx123";
        return info;
    }

    // Inits and waits for the init reply and the activation report.
    void initAndWait(const QelPlatformInitInfo& info, std::size_t expectedCalls) {
        platform().initSDKWithInitInfo(info);
        // The expected number is the server's total since the test began, not the calls of this
        // init. A call that has arrived may still be unanswered, so the second wait is needed
        // before any state set by the reply can be read. A failed ASSERT leaves only this helper,
        // not the calling test.
        ASSERT_TRUE(server.waitForCalls(expectedCalls));
        ASSERT_TRUE(waitForPlatformReplies());
    }

    int alertCount() const { return static_cast<int>(uikit::UIAlertView::shownAlerts().size()); }

    testsupport::FakePlatformApiServer server{"1001", "2002"};
    std::shared_ptr<uikit::UIWindow> window =
        std::make_shared<uikit::UIWindow>(uikit::CGRectMake(0, 0, 320, 568));
    std::shared_ptr<uikit::UIViewController> root = std::make_shared<uikit::UIViewController>();
    std::shared_ptr<ScreenFactoryDouble> factory = std::make_shared<ScreenFactoryDouble>();
    // This is the owning pointer: the facade holds the delegate weakly, so resetting it here makes
    // platform().delegate() null.
    std::shared_ptr<PlatformDelegateDouble> delegate = std::make_shared<PlatformDelegateDouble>();
    std::vector<std::string> posted;
};

TEST_F(QelPlatformTest, InitTwiceMakesOneContainerAndSendsTwoRequests) {
    // The channel file has to be in the bundle before the first init, which takes the from-id from
    // it.
    writeBundleFile("QelChannel.plist",
                    foundation::PropertyList::write(foundation::Dictionary{{"fromId", "1001"}}));
    QelPlatformInitInfo info = initInfo();
    info.fromId = std::string();
    // The first init makes two calls, init and activation. The second adds only its own init,
    // because the accepted activation is remembered, which gives a total of 3.
    initAndWait(info, 2);
    initAndWait(info, 3);

    EXPECT_EQ(QGameData::shareInstance().fromId, "1001") << "an empty from-id is read from the channel file";
    ASSERT_EQ(factory->containers.size(), 1u);
    const auto container = factory->containers[0];
    EXPECT_EQ(container->positions, std::vector<int>{4});
    EXPECT_EQ(container->view->superview(), root->view().get());
    // The window is 568 high, so a height of 480 shows that the frame does not come from the
    // window.
    EXPECT_EQ(container->view->frame(), uikit::CGRectMake(0, 0, 320, 480)) << "the main screen's bounds";
    ASSERT_EQ(container->menus.size(), 2u) << "every init reply hands its menu over";
    EXPECT_EQ(container->menus[0].size(), 2u);
    EXPECT_EQ(services::WXApi::registeredAppIds(), (std::vector<std::string>{"wx123", "wx123"}));

    const auto inits = server.callsOfType(1);
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(inits[0].value, "(null)");
    EXPECT_TRUE(inits[0].keyValid);
    EXPECT_EQ(server.callsOfType(14).size(), 1u) << "activation sent until it succeeds, once here";
    EXPECT_EQ(foundation::UserDefaults::standard().objectForKey("activated"), foundation::Value("yes"));
    EXPECT_EQ(delegate->inits.size(), 2u);
    // A default-constructed result is the success value, so comparing with it checks all the
    // compared fields at once.
    EXPECT_EQ(delegate->inits[0], QelPlatformCallbackResult{});
}

TEST_F(QelPlatformTest, ActivationIsRetriedUntilTheServerAcceptsIt) {
    server.setRawReply(14, testsupport::HttpReply{500, {}, "", {}});
    initAndWait(initInfo(), 2);
    EXPECT_TRUE(foundation::UserDefaults::standard().objectForKey("activated").isNull())
        << "a 500 is not delivered";
    server.setRawReply(14, testsupport::HttpReply{200, {}, "{}", {}});
    // The refused activation left no mark, so this init sends both requests again and the total
    // goes from 2 to 4. An empty JSON object with status 200 is enough to count as accepted.
    initAndWait(initInfo(), 4);
    EXPECT_EQ(server.callsOfType(14).size(), 2u);
    EXPECT_EQ(foundation::UserDefaults::standard().objectForKey("activated"), foundation::Value("yes"));
}

TEST_F(QelPlatformTest, NoticeTypesDecideTheInitCallbackAndTheBulletin) {
    struct Case {
        const char* name;
        foundation::Value type;
        bool withDelegate;
        std::vector<QelPlatformCallbackResult> inits;
        int bulletinType;  // 0: none
    };
    QelPlatformCallbackResult maintenance;
    maintenance.result = 1;
    maintenance.errorCode = 1001;
    maintenance.errorMessage = "系统正在维护";
    // Type 0 or a missing type gives a plain success. Type 1 reports maintenance and shows
    // bulletin 3, and the bulletin appears even when no delegate is there to be told. Type 2 shows
    // bulletin 2 and leaves the delegate without any init result; it is sent as text here to show
    // that "2" is read like the number. The unknown type 7 gives neither a callback nor a
    // bulletin.
    const Case cases[] = {
        {"0", 0, true, {QelPlatformCallbackResult{}}, 0},
        {"missing", foundation::Value(), true, {QelPlatformCallbackResult{}}, 0},
        {"1", 1, true, {maintenance}, 3},
        {"1 without delegate", 1, false, {}, 3},
        {"2 as text", "2", true, {}, 2},
        {"7", 7, true, {}, 0},
    };
    for (const auto& c : cases) {
        // The doubles keep adding to their records, so both are emptied to make the counts below
        // belong to this case alone.
        delegate->inits.clear();
        factory->screens.clear();
        platform().setDelegate(c.withDelegate ? std::weak_ptr<QelPlatformDelegate>(delegate)
                                              : std::weak_ptr<QelPlatformDelegate>());
        server.setNotice(foundation::Dictionary{{"type", c.type}, {"title", "公告"}, {"content", "维护中"}});
        const auto before = server.calls().size();
        // One more call is the least an init adds. If an activation goes out as well, the wait for
        // all replies inside initAndWait covers it.
        initAndWait(initInfo(), before + 1);
        EXPECT_EQ(delegate->inits, c.inits) << c.name;
        if (c.bulletinType == 0) {
            EXPECT_TRUE(factory->screens.empty()) << c.name;
        } else {
            ASSERT_EQ(factory->screens.size(), 1u) << c.name;
            EXPECT_EQ(factory->screens[0]->type, c.bulletinType) << c.name;
            // The text is built from the notice's title and content: three tabs, the title, a
            // colon, an empty line, then the content.
            EXPECT_EQ(factory->screens[0]->content, "\t\t\t公告:\n\n维护中") << c.name;
            EXPECT_EQ(factory->screens[0]->parentViewController(), root.get()) << c.name;
        }
    }
}

TEST_F(QelPlatformTest, TheGameHearsOfInitOnlyWithTheWholeConfigurationStored) {
    QNullableText prizePackUrlSeen;
    // The value is copied while the delegate is being called, so it proves the order of events;
    // reading it after the wait would pass even if the configuration were stored later than the
    // callback.
    delegate->onInit = [&prizePackUrlSeen] { prizePackUrlSeen = QGameData::shareInstance().prizePackUrl; };
    initAndWait(initInfo(), 2);
    EXPECT_EQ(prizePackUrlSeen, server.url("/libao") + "?a=1");
    EXPECT_TRUE(QGameData::shareInstance().sftPayFlag);
    EXPECT_EQ(QGameData::shareInstance().money.size(), 2u);
}

TEST_F(QelPlatformTest, FailedInitReportsTheNetworkFailure) {
    QelPlatformCallbackResult failure;
    failure.result = 1;
    failure.errorCode = 8000;
    failure.errorMessage = "网络连接失败";
    // Three different failures: an HTTP error, a success whose data is not a dictionary, and a
    // reply with a non-zero code. All must reach the game as the same error 8000, and the server's
    // own message "x" is not passed on.
    for (const auto& reply : {testsupport::HttpReply{500, {}, "", {}},
                              testsupport::HttpReply{200, {}, R"({"code":0,"data":"not config"})", {}},
                              testsupport::HttpReply{200, {}, R"({"code":3,"data":{"message":"x"}})", {}}}) {
        delegate->inits.clear();
        server.setRawReply(1, reply);
        // The count is taken before the init is sent, so the wait is for at least one new call
        // whatever earlier rounds added.
        initAndWait(initInfo(), server.calls().size() + 1);
        EXPECT_EQ(delegate->inits, std::vector<QelPlatformCallbackResult>{failure}) << reply.body;
    }
}

TEST_F(QelPlatformTest, InitThatCannotBeSentFailsAtOnce) {
    QelPlatformSettings settings = testSettings();
    settings.apiRootUrl = "http://platform.example/api.php";
    // This replaces the settings that SetUp installed, and must happen before init. No reply is
    // waited for afterwards: the failure has to be with the delegate by the time the init call
    // returns.
    QelPlatformSettings::install(settings);
    platform().initSDKWithInitInfo(initInfo());
    ASSERT_EQ(delegate->inits.size(), 1u);
    EXPECT_EQ(delegate->inits[0].errorCode, 8000);
}

TEST_F(QelPlatformTest, LoginReportsTheWindowAndAttachesAScreenEachTime) {
    platform().login();
    platform().login();
    ASSERT_TRUE(server.waitForCalls(2));
    const auto reports = server.callsOfType(15);
    ASSERT_EQ(reports.size(), 2u);
    // The report carries its type as the text "1", not as a number.
    EXPECT_EQ(reports[0].reportJson["type"], foundation::Value("1"));
    // Login does not reuse a screen that is already attached, so two calls leave two children and
    // the newer one is in front.
    ASSERT_EQ(root->childViewControllers().size(), 2u);
    EXPECT_EQ(root->childViewControllers()[1]->className(), "QeLoginViewController");
    EXPECT_EQ(root->view()->subviews().back(), root->childViewControllers()[1]->view())
        << "on top of the root";
    // Until now only the arrival of the reports at the server was waited for; the transfers
    // themselves are finished here so that none is still running when the fixture is torn down.
    runMainLoopUntil([] { return foundation::HttpClient::shared().pendingCount() == 0; });
}

TEST_F(QelPlatformTest, RechargeOpensTheScreenForTheAmount) {
    struct Case {
        const char* name;
        float amount;
        const char* screen;
        bool fixed;
        float storedAmount;
    };
    // Only a finite amount above zero is fixed by the game and leads straight to the choice of
    // payment way; everything else stores 0 and lets the player pick an amount. NaN and infinity
    // have rows of their own because a plain comparison with zero does not catch them: NaN
    // compares false, and infinity is greater than zero.
    const Case cases[] = {
        {"zero", 0.0f, "QePaymentAmountViewController", false, 0.0f},
        {"negative", -5.0f, "QePaymentAmountViewController", false, 0.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), "QePaymentAmountViewController", false,
         0.0f},
        {"infinite", std::numeric_limits<float>::infinity(), "QePaymentAmountViewController", false, 0.0f},
        {"one fen", 0.01f, "QePaymentWayViewController", true, 0.01f},
    };
    // A user has to be logged in, since a recharge with neither a user nor a custom id presents no
    // screen.
    QUser::shareInstance().uid = std::string("u100");
    QUser::shareInstance().oldUid = std::string("1001");
    for (const auto& c : cases) {
        QelPlatformRechargeInfo info;
        info.amount = c.amount;
        info.serverId = "s1";
        info.serverName = "一区";
        info.roleId = "r1";
        info.userInfo = "order-7";
        info.notifyURL = "http://game/notify";
        info.clientSecret = "secret";
        platform().payWithRechargeInfo(info);
        const auto presented =
            std::dynamic_pointer_cast<uikit::UINavigationController>(root->presentedViewController());
        ASSERT_NE(presented, nullptr) << c.name;
        EXPECT_EQ(presented->className(), "QeNavigationViewController");
        EXPECT_EQ(presented->topViewController()->className(), c.screen) << c.name;
        const QGameData& data = QGameData::shareInstance();
        EXPECT_EQ(data.isFixed, c.fixed) << c.name;
        EXPECT_FLOAT_EQ(data.amount, c.storedAmount) << c.name;
        EXPECT_EQ(data.areaId, "s1");
        EXPECT_EQ(data.areaName, "一区");
        EXPECT_EQ(data.callbackInfo, "order-7");
        EXPECT_EQ(data.notifyUrl, "http://game/notify");
        EXPECT_EQ(data.clientSecret, "secret");
        EXPECT_EQ(QUser::shareInstance().oldUid, "1001") << "the logged-in user pays";
        // The screen is taken down and the posted work is run, so the next case presents a new one
        // instead of finding this one.
        root->dismissViewControllerAnimated(false);
        drainMainLoop();
    }
}

TEST_F(QelPlatformTest, RechargeWithoutLoginNeedsACustomUserAndThenPaysForThatOne) {
    // Init comes first because it creates the container whose hides and shows are counted below.
    initAndWait(initInfo(), 2);
    const auto container = factory->containers.at(0);
    QelPlatformRechargeInfo info;
    info.amount = 6;
    platform().payWithRechargeInfo(info);
    // A refused payment shows only the login hint: no screen is presented and the container stays
    // as it was.
    EXPECT_EQ(root->presentedViewController(), nullptr);
    ASSERT_EQ(uikit::MBProgressHUD::shownHUDs().size(), 1u);
    EXPECT_EQ(uikit::MBProgressHUD::shownHUDs()[0]->labelText(), "请先登录");
    EXPECT_EQ(container->hides, 0);

    // The custom id stands in for a login: it is stored as the paying user's oldUid and handed to
    // the payment screen.
    info.customUserId = std::string("c-1");
    platform().payWithRechargeInfo(info);
    EXPECT_EQ(QUser::shareInstance().oldUid, "c-1");
    EXPECT_EQ(factory->screens.back()->customId, "c-1");
    EXPECT_EQ(container->hides, 1);
    root->dismissViewControllerAnimated(false);
    drainMainLoop();

    // The first payment left c-1 in oldUid. The second must not take that for a logged-in user, so
    // c-2 has to replace it.
    info.customUserId = std::string("c-2");
    platform().payWithRechargeInfo(info);
    EXPECT_EQ(QUser::shareInstance().oldUid, "c-2") << "the second payment is for its own user";
    EXPECT_FALSE(platform().showsFloatIcon());
    platform().showAssistiveTouch();
    EXPECT_EQ(container->shows, 0) << "a custom-user payment switches the floating button off for good";
}

TEST_F(QelPlatformTest, PaymentResultsBecomeCallbacksAndAlerts) {
    // The facade is given only the public key of the first pair, so a result signed with the
    // second is well formed but cannot be verified.
    AlipayKeyPair keys;
    AlipayKeyPair otherKeys;
    const std::string signedResult = keys.signedResult("partner=\"208\"&out_trade_no=\"7\"&success=\"true\"");
    auto tenpayTarget = QelPlatform::sharedPointer();
    // Tenpay::finish takes no receiver, so the facade is registered as the target before any case
    // runs.
    services::Tenpay::setTarget(tenpayTarget);
    struct Case {
        const char* name;
        const char* url;
        // Run after the callback URL has been handled, in the order in which a payment library
        // reports back.
        std::function<void()> libraryAnswers;
        std::vector<std::pair<int, int>> payments;  // result, recharge type
        const char* alert;                          // nullptr: none
    };
    const auto alipay = [](foundation::Value result) {
        // The result is captured by value because the returned function runs long after this
        // helper has ended.
        return [result] { services::AlipaySDK::defaultService().completeLastOrder(result); };
    };
    const auto wechat = [](services::BaseResp::Kind kind, int code) {
        return [kind, code] { services::WXApi::respond(services::BaseResp{kind, code, "msg"}); };
    };
    // The recharge types are 0 for Alipay, 2 for Tenpay and 4 for WeChat, and a result of 0 means
    // paid. An Alipay status of 9000 counts only if the signature holds: the altered row puts a
    // fee in front of a validly signed text and is refused. Cancelled payments report a failure
    // without an alert, and a WeChat share reply reports no payment although it arrives through
    // the same URL as a payment.
    const Case cases[] = {
        {"alipay verified",
         "qelplay-2002://safepay?x=1",
         alipay(foundation::Dictionary{{"resultStatus", "9000"}, {"memo", ""}, {"result", signedResult}}),
         {{0, 0}},
         "支付成功"},
        {"alipay signed by another key",
         "qelplay-2002://safepay?x=1",
         alipay(
             foundation::Dictionary{{"resultStatus", "9000"},
                                    {"result", otherKeys.signedResult("partner=\"208\"&success=\"true\"")}}),
         {{1, 0}},
         "交易验证失败，请联系客服"},
        {"alipay altered",
         "qelplay-2002://safepay?x=1",
         alipay(
             foundation::Dictionary{{"resultStatus", "9000"}, {"result", "total_fee=\"99\"" + signedResult}}),
         {{1, 0}},
         "交易验证失败，请联系客服"},
        {"alipay cancelled",
         "qelplay-2002://safepay?x=1",
         alipay(foundation::Dictionary{{"resultStatus", "6001"}}),
         {{1, 0}},
         nullptr},
        {"alipay no result", "qelplay-2002://safepay?x=1", alipay(foundation::Value()), {{1, 0}}, nullptr},
        {"wechat pay ok",
         "qelplay-2002://pay/?ret=0",
         wechat(services::BaseResp::Kind::PayResp, 0),
         {{0, 4}},
         nullptr},
        {"wechat pay cancelled",
         "qelplay-2002://pay/?ret=-2",
         wechat(services::BaseResp::Kind::PayResp, -2),
         {{1, 4}},
         nullptr},
        {"wechat share",
         "qelplay-2002://pay/?ret=0",
         wechat(services::BaseResp::Kind::SendMessageToWXResp, 0),
         {},
         nullptr},
        {"tenpay failed",
         "qelplay-2002://payresult?retcode=1",
         [] {
             services::Tenpay::finish(1, foundation::Dictionary{{"retmsg", "余额不足"}});
         },
         {{1, 2}},
         "充值失败：返回码：1 返回消息：余额不足"},
        {"tenpay ok",
         "qelplay-2002://payresult?retcode=0",
         [] { services::Tenpay::finish(0, foundation::Dictionary{}); },
         {{0, 2}},
         "充值成功"},
        {"other host", "qelplay-2002://elsewhere", [] {}, {}, nullptr},
    };
    // The key must be in place before the loop, as the Alipay results are checked against it.
    QGameData::shareInstance().alipayPubKey = keys.publicKeyPem();
    for (const auto& c : cases) {
        delegate->payments.clear();
        // Setting up or earlier cases may have posted notifications; clearing them lets the check
        // after the alert demand exactly one.
        posted.clear();
        const int alertsBefore = alertCount();
        platform().handlePaymentCallbackURL(std::string(c.url));
        c.libraryAnswers();
        std::vector<std::pair<int, int>> payments;
        for (const auto& payment : delegate->payments) {
            payments.emplace_back(payment.result, payment.rechargeType);
            // The error code stays 0 even for failed payments; success and failure differ only in
            // result.
            EXPECT_EQ(payment.errorCode, 0) << c.name;
        }
        EXPECT_EQ(payments, c.payments) << c.name;
        if (c.alert == nullptr) {
            EXPECT_EQ(alertCount(), alertsBefore) << c.name;
            continue;
        }
        ASSERT_EQ(alertCount(), alertsBefore + 1) << c.name;
        const auto alert = uikit::UIAlertView::shownAlerts().back();
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->message(), c.alert) << c.name;
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确定"});
        // The closing notification is tied to the alert's button, so the alert is dismissed before
        // the posted names are compared.
        alert->dismissWithClickedButtonIndex(0);
        EXPECT_EQ(posted, std::vector<std::string>{"QelPlatformSDKViewWillClosed"}) << c.name;
    }
    // Three of the cases use the pay host: WeChat paid, cancelled and shared. The Alipay, Tenpay
    // and unknown hosts must not be passed to WXApi.
    EXPECT_EQ(services::WXApi::handledURLs().size(), 3u);
    // A missing URL has no result to compare; the call just has to return.
    platform().handlePaymentCallbackURL(std::nullopt);
}

TEST_F(QelPlatformTest, AConfiguredAlipayKeyWinsOverTheDeliveredOne) {
    AlipayKeyPair pinned;
    AlipayKeyPair delivered;
    QelPlatformSettings settings = testSettings();
    settings.alipayPublicKey = pinned.publicKeyPem();
    QelPlatformSettings::install(settings);
    QGameData::shareInstance().alipayPubKey = delivered.publicKeyPem();
    // Both results carry status 9000 and a signature that is valid for its own key, so the key
    // chosen for the check is the only difference between them. The results are handed over
    // directly, without a callback URL.
    platform().handleAliPayCallBackResult(QAlipayWalletResult{9000, "", delivered.signedResult("a=\"1\"")});
    platform().handleAliPayCallBackResult(QAlipayWalletResult{9000, "", pinned.signedResult("a=\"1\"")});
    ASSERT_EQ(delegate->payments.size(), 2u);
    EXPECT_EQ(delegate->payments[0].result, 1) << "signed with the key a reply delivered";
    EXPECT_EQ(delegate->payments[1].result, 0);
}

TEST_F(QelPlatformTest, BackgroundTaskEndsOnceAndARefusedOneIsLogged) {
    auto& application = uikit::UIApplication::sharedApplication();
    platform().enterBackground();
    // The task is expired before the main loop runs the posted end block, so both ways of ending
    // it happen, in that order. The list holding only task 1 shows that the second did nothing.
    application.expireBackgroundTasksForTesting();
    drainMainLoop();
    EXPECT_EQ(application.endedBackgroundTasks(), std::vector<uikit::UIBackgroundTaskIdentifier>{1})
        << "expiry and the end block both ran; the task ended once";
    EXPECT_TRUE(foundation::Log::contains("进入后台---通知")) << "written without the debug flag";

    // Without an expiry the posted block alone ends the task, which brings the total to two and
    // leaves none active.
    platform().enterBackground();
    drainMainLoop();
    EXPECT_EQ(application.endedBackgroundTasks().size(), 2u);
    EXPECT_EQ(application.activeBackgroundTaskCount(), 0u);

    application.setRefusesBackgroundTasksForTesting(true);
    platform().enterBackground();
    EXPECT_TRUE(foundation::Log::contains("Failed to start background task!"));
}

TEST_F(QelPlatformTest, TheApplicationEnteringTheBackgroundReachesTheFacade) {
    initAndWait(initInfo(), 2);
    ASSERT_TRUE(uikit::UIApplication::simulateLaunch());
    // The facade is not called directly here: it has to react to the application's own event, and
    // the task it starts ends once the main loop has run.
    ASSERT_TRUE(uikit::UIApplication::simulateEnterBackground());
    EXPECT_EQ(factory->containers.at(0)->shows, 1);
    drainMainLoop();
    EXPECT_EQ(uikit::UIApplication::sharedApplication().endedBackgroundTasks().size(), 1u);
}

TEST_F(QelPlatformTest, TheAccountCentreOpensInTheContainerAndClosingItTellsTheGame) {
    platform().showAccountCenter();
    const auto container =
        std::dynamic_pointer_cast<QeNavigationViewController>(root->presentedViewController());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->topViewController()->className(), "QeAccountViewController");
    // Work posted by the presentation is run before the close button is touched, and again
    // afterwards so that the dismissal and the delegate's notice are complete.
    drainMainLoop();
    container->closeButton()->sendTouchUpInside();
    drainMainLoop();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(delegate->closedViews, 1);
}

TEST_F(QelPlatformTest, LogoutForgetsTheUserAndAGoneDelegateHearsNothing) {
    // The reference stays in use after logout, so the fields must be cleared in this same object.
    // One field left set would make the combined condition true.
    QUser& user = QUser::shareInstance();
    user.uid = std::string("u");
    user.oldUid = std::string("1");
    user.name = std::string("n");
    user.password = std::string("p");
    user.phone = std::string("139");
    user.sign = std::string("s");
    user.timestamp = std::string("t");
    platform().logout();
    EXPECT_FALSE(user.uid || user.oldUid || user.name || user.password || user.phone || user.sign ||
                 user.timestamp);

    // The last owner goes away here, so the success notice that follows has nobody to reach and
    // must simply return.
    delegate.reset();
    platform().paymentDidSucceedNotifyWithType(0);
    EXPECT_EQ(platform().delegate(), nullptr);
    EXPECT_EQ(QelPlatform::fetchSDKVersion(), "3.5");
}

}  // namespace
