/*
 * Runs the SDK from init to payment result in one shared object. initSDKWithInitInfo fills
 * QGameData, which later steps read, and sends request type 1; the reply returns through the
 * HttpDelegate methods to handleInitReply, where the notice type picks the callback or bulletin.
 * payWithRechargeInfo leaves the order in QGameData and presents a factory screen. Wallet results
 * return through handlePaymentCallbackURL, onResp or tenpayDidFinish and end in one of the two
 * payment notify methods. The object must be owned by a shared_ptr, since it hands out
 * weak_from_this().
 */
#include "platform_sdk/Class/Public/QelPlatform.h"

#include <atomic>
#include <cmath>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QAlipayResultVerifier.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/Public/QelPlatformSettings.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/PropertyList.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Url.h"
#include "runtime/foundation/UserDefaults.h"
#include "runtime/services/AlipaySDK.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIWindow.h"

namespace {

// Holds the facade's owning pointer; sharedPointer and resetForTesting change it through this
// reference.
std::shared_ptr<QelPlatform>& instance() {
    static std::shared_ptr<QelPlatform> platform;
    return platform;
}

// The flag is read on each call, so output follows the debug value the latest init stored.
void debugLine(const std::string& line) {
    if (QGameData::shareInstance().debug) {
        foundation::Log::line(line);
    }
}

// Null without a key window or without a root controller; callers check before they use it.
std::shared_ptr<uikit::UIViewController> rootViewController() {
    uikit::UIWindow* window = uikit::UIApplication::sharedApplication().keyWindow();
    return window == nullptr ? nullptr : window->rootViewController();
}

}  // namespace

QelPlatform& QelPlatform::sharedInstance() {
    // The reference is good only until resetForTesting, unless someone also holds the shared
    // pointer.
    return *sharedPointer();
}

std::shared_ptr<QelPlatform> QelPlatform::sharedPointer() {
    if (!instance()) {
        // make_shared can't reach the private constructor. Handing the object to a shared_ptr is
        // also what makes weak_from_this() work afterwards.
        instance().reset(new QelPlatform());
    }
    return instance();
}

void QelPlatform::resetForTesting() {
    instance().reset();
}

QelPlatform::QelPlatform() {
    // The block captures the bare this, because weak_from_this() is still empty inside a
    // constructor. The destructor removes the observer, so the block can't be called on a
    // destroyed facade.
    backgroundObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        this, uikit::UIApplicationDidEnterBackgroundNotification, nullptr,
        [this](const foundation::Notification&) { enterBackground(); });
}

QelPlatform::~QelPlatform() {
    foundation::NotificationCenter::defaultCenter().removeObserver(backgroundObserver_);
}

void QelPlatform::initSDKWithInitInfo(const QelPlatformInitInfo& info) {
    QGameData& gameData = QGameData::shareInstance();
    gameData.gameId = info.gameId;
    // The channel file is read only when the game passes no fromId, and the field stays without a
    // value when the file has none either.
    gameData.fromId = isNilOrEmpty(info.fromId) ? fromIdFromFile() : info.fromId;
    gameData.landscape = info.landscape;
    gameData.debug = info.debug;
    services::WXApi::registerApp(info.weixinAppId);

    // The container is made once: a repeated init refreshes the game data but keeps the first
    // container and its position. Without a factory none is made here, so the factory has to be
    // set before init.
    if (!floatingContainer_ && screenFactory_) {
        floatingContainer_ =
            screenFactory_->makeAssistiveTouchParentView(uikit::UIScreen::mainScreen().bounds());
        if (floatingContainer_) {
            if (const auto root = rootViewController()) {
                root->view()->addSubview(floatingContainer_->containerView());
            }
            floatingContainer_->setPosition(info.assistiveTouchLocation);
        }
    }

    debugLine("qelplay--请求初始化");
    // A request that can't be sent is reported to the game at once, with the same 8000 as one that
    // fails later; the callback can therefore arrive before this method returns.
    if (!HttpManager::getInstance().requestWithParaValue(std::nullopt, weak_from_this(), 1)) {
        initializationDidFailNotifyWithErrorCode(8000, "网络连接失败");
    }

    // Activation is counted until one report gets through; after that the stored flag keeps later
    // inits and launches from sending it again.
    if (foundation::UserDefaults::standard().objectForKey(activatedKey).isNull()) {
        debugLine("qelplay--请求统计激活");
        HttpManager::sendASynchronousSDKReportWithDictionary(
            foundation::Dictionary{{"app_id", "-1"}, {"type", "3"}}, 14, std::nullopt,
            [](const foundation::HttpClientResponse& response) {
                // The flag is written only on delivery, so a failed report is sent again at the
                // next init. The block captures nothing and works even if the facade is gone by
                // then.
                if (HttpManager::reportWasDelivered(response)) {
                    foundation::UserDefaults::standard().setObject("yes", activatedKey);
                    foundation::UserDefaults::standard().synchronize();
                    debugLine("请求统计激活成功");
                } else {
                    debugLine("请求统计激活失败");
                }
            });
    }
}

void QelPlatform::httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                                    const foundation::Value& data, int type,
                                                    const QNullableText& identifier) {
    // The types are the numbers passed when sending: 1 from init, 14 for the activation report and
    // 15 for the login window report. Other types are ignored.
    if (type == 1) {
        handleInitReply(data);
    } else if (type == 14 || type == 15) {
        debugLine("qelplay--统计成功");
    }
}

void QelPlatform::httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request,
                                                  const std::string& message, int type,
                                                  const HttpRequestIdentifier& requestIdentifier) {
    // Only a failed init reaches the game, with a fixed code and text in place of the received
    // message; failed statistics are just logged.
    if (type == 1) {
        debugLine("qelplay--初始化SDK失败");
        initializationDidFailNotifyWithErrorCode(8000, "网络连接失败");
    } else if (type == 14) {
        debugLine("qelplay--统计失败");
    } else if (type == 15) {
        debugLine("qelplay--登录窗口打开统计失败");
    }
}

void QelPlatform::handleInitReply(const foundation::Value& data) {
    if (!data.isDictionary()) {
        // A reply without its configuration is no configuration: the game retries the init.
        debugLine("qelplay--初始化SDK失败");
        initializationDidFailNotifyWithErrorCode(8000, "网络连接失败");
        return;
    }
    QGameData& gameData = QGameData::shareInstance();
    gameData.initDate = foundation::Clock::current().secondsSince1970();
    const foundation::Value& config = data["config"];
    // Runs before the menu is handed to the floating button, so the button gets the items as this
    // reply left them.
    gameData.storeConfigurationBeforeNotice(config);
    if (floatingContainer_) {
        floatingContainer_->addItemsWithArray(gameData.menu);
    }
    // Every URL is stored before the game hears of the init, so a game that asks for gift
    // packs inside its callback finds them.
    gameData.storeConfigurationAfterNotice(config);

    const foundation::Value& notice = config["notice"];
    // A title "A" with content "B" becomes three tabs, "A:", an empty line and "B". It is built
    // for each notice type but shown only for 1 and 2.
    const std::string bulletin =
        "\t\t\t" + notice["title"].stringValue() + ":\n\n" + notice["content"].stringValue();
    // Type 0 reports success. Type 1 reports failure 1001 first and then shows the bulletin as
    // view type 3. Type 2 shows it as view type 2 and makes no init callback from here; other
    // values do neither.
    switch (notice["type"].intValue()) {
        case 0:
            initializationDidSucceedNotify();
            break;
        case 1:
            initializationDidFailNotifyWithErrorCode(1001, "系统正在维护");
            showBulletinViewWithContent(bulletin, 3);
            break;
        case 2:
            showBulletinViewWithContent(bulletin, 2);
            break;
        default:
            break;
    }
}

void QelPlatform::login() {
    // The count doesn't hold up the login: the screen below is attached whatever becomes of the
    // report.
    HttpManager::sendASynchronousSDKReportWithDictionary(
        foundation::Dictionary{{"type", "1"}}, 15, std::nullopt,
        [](const foundation::HttpClientResponse& response) {
            debugLine(HttpManager::reportWasDelivered(response) ? "qelplay--登录窗口打开统计成功"
                                                                : "qelplay--登录窗口打开统计失败");
        });
    if (screenFactory_) {
        attachToRoot(screenFactory_->makeLoginViewController());
    }
}

void QelPlatform::logout() {
    // Forgets the account only in memory: the saved accounts in the user defaults stay, and the
    // delegate isn't told.
    QUser& user = QUser::shareInstance();
    user.uid.reset();
    user.oldUid.reset();
    user.name.reset();
    user.password.reset();
    user.phone.reset();
    user.sign.reset();
    user.timestamp.reset();
}

void QelPlatform::payWithRechargeInfo(const QelPlatformRechargeInfo& info) {
    QUser& user = QUser::shareInstance();
    // A custom user may pay without a login, but this also turns the floating icon off for the
    // rest of the facade's life, since nothing in this class sets the flag back to true.
    if (info.customUserId) {
        showFloatIcon_ = false;
    } else if (!user.uid) {
        // Returns before QGameData is touched, so a refused payment leaves the earlier order's
        // data as it was.
        PublicKit::showToast("请先登录");
        return;
    }
    debugLine("qelplay--调用充值接口");
    hideAssistiveTouch();

    // The factory calls below pass only customUserId; the rest of the order is kept in this shared
    // object, and each payment overwrites it.
    QGameData& gameData = QGameData::shareInstance();
    gameData.areaId = info.serverId;
    gameData.areaName = info.serverName;
    gameData.roleId = info.roleId;
    gameData.callbackInfo = info.userInfo;
    gameData.notifyUrl = info.notifyURL;
    gameData.clientSecret = info.clientSecret;

    // Without a platform login the order is signed for this payment's own custom user: a
    // second custom payment must not pay for the first one's user.
    if (info.customUserId && (!user.uid || isNilOrEmpty(user.oldUid))) {
        // With no login, a payment for "a" leaves oldUid "a"; the next one for "b" replaces it
        // because uid is still unset. Testing oldUid alone would keep "a". A logged-in user who
        // has an oldUid keeps it.
        user.oldUid = info.customUserId;
    }

    std::shared_ptr<uikit::UIViewController> screen;
    // NaN needs the isfinite test, because NaN <= 0 is false and would pass for a fixed price. So
    // 0, -5, NaN and infinity let the player choose the amount, while 6.5 is taken as fixed.
    const bool choosesAmount = !std::isfinite(info.amount) || info.amount <= 0;
    if (choosesAmount) {
        gameData.isFixed = false;
        gameData.amount = 0;
        if (screenFactory_) {
            screen = screenFactory_->makePaymentAmountViewController(info.customUserId);
        }
    } else {
        gameData.isFixed = true;
        gameData.amount = info.amount;
        if (screenFactory_) {
            screen = screenFactory_->makePaymentWayViewController(info.customUserId);
        }
    }
    const auto root = rootViewController();
    // The screen is missing when no factory is set or it made none, the root when there is no key
    // window.
    if (!screen || !root) {
        foundation::Log::line("QelPlatform: no recharge screen can be shown");
        return;
    }
    root->presentViewController(std::make_shared<QeNavigationViewController>(screen), true);
}

void QelPlatform::showAssistiveTouch() {
    // enterBackground and the Alipay result come through here as well, so a flag cleared by a
    // custom payment keeps the button hidden for them too.
    if (showFloatIcon_ && floatingContainer_) {
        floatingContainer_->showFloatParent();
    }
}

void QelPlatform::hideAssistiveTouch() {
    if (floatingContainer_) {
        floatingContainer_->hideFloatParent();
    }
}

void QelPlatform::showAccountCenter() {
    const auto root = rootViewController();
    if (!screenFactory_ || !root) {
        return;
    }
    // The factory may answer null; then nothing is presented.
    if (auto account = screenFactory_->makeAccountViewController()) {
        root->presentViewController(std::make_shared<QeNavigationViewController>(account), true);
    }
}

void QelPlatform::showBulletinViewWithContent(const std::string& content, int type) {
    if (screenFactory_) {
        // The factory takes the type first and the content second, the reverse of this method.
        // handleInitReply passes types 2 and 3.
        attachToRoot(screenFactory_->makeBulletinViewController(type, content));
    }
}

void QelPlatform::attachToRoot(const std::shared_ptr<uikit::UIViewController>& controller) {
    const auto root = rootViewController();
    if (!controller || !root) {
        return;
    }
    // The parent keeps the child controller alive; adding the view alone would not, and the
    // controller would be lost once the caller's pointer ends.
    root->addChildViewController(controller);
    root->view()->addSubview(controller->view());
}

QNullableText QelPlatform::fromIdFromFile() {
    const std::string path = foundation::Bundle::main().pathForResource("QelChannel", "plist");
    if (path.empty()) {
        return std::nullopt;
    }
    const auto channel = foundation::PropertyList::readFile(path);
    // A fromId stored as a number counts as absent, just like a missing or unreadable file; an
    // empty string is returned as it is.
    if (!channel || !(*channel)["fromId"].isString()) {
        return std::nullopt;
    }
    return (*channel)["fromId"].stringValue();
}

void QelPlatform::enterBackground() {
    showAssistiveTouch();
    foundation::Log::line("进入后台---通知");
    uikit::UIApplication& application = uikit::UIApplication::sharedApplication();
    // The expiry handler and the block that ends the task may both run: the task ends once.
    auto pendingTask =
        std::make_shared<std::atomic<uikit::UIBackgroundTaskIdentifier>>(uikit::UIBackgroundTaskInvalid);
    // The expiry handler has to be passed before the identifier is known, so both copies of this
    // block share a holder that is filled in later. Run before that, the block finds the invalid
    // value and does nothing.
    const auto endOnce = [pendingTask] {
        // exchange takes the identifier and leaves the invalid value in one step: for task 7 the
        // first run gets 7 and ends it, the second gets the invalid value and skips.
        const auto task = pendingTask->exchange(uikit::UIBackgroundTaskInvalid);
        if (task != uikit::UIBackgroundTaskInvalid) {
            uikit::UIApplication::sharedApplication().endBackgroundTask(task);
        }
    };
    const auto task = application.beginBackgroundTaskWithExpirationHandler(endOnce);
    if (task == uikit::UIBackgroundTaskInvalid) {
        foundation::Log::line("Failed to start background task!");
        return;
    }
    // Stored before the block is posted, so the block finds the identifier.
    pendingTask->store(task);
    // Ends the task on a later turn of the main loop, not inside the notification that started it.
    foundation::RunLoop::main().post(endOnce);
}

void QelPlatform::paymentDidSucceedNotifyWithType(int rechargeType) {
    // The local shared pointer keeps the delegate alive during its callback; with no delegate the
    // result is dropped.
    if (const auto listener = delegate()) {
        QelPlatformCallbackResult result;
        result.result = QelPlatformCallbackResult::Success;
        result.rechargeType = rechargeType;
        listener->paymentCallback(result);
    }
}

void QelPlatform::paymentDidFailNotifyWithType(int rechargeType) {
    if (const auto listener = delegate()) {
        // Only the outcome and the payment type are filled in; the error code and message keep
        // their defaults.
        QelPlatformCallbackResult result;
        result.result = QelPlatformCallbackResult::Failure;
        result.rechargeType = rechargeType;
        listener->paymentCallback(result);
    }
}

void QelPlatform::initializationDidSucceedNotify() {
    if (const auto listener = delegate()) {
        // Success is the default-constructed result, so changing the defaults of
        // QelPlatformCallbackResult changes what the game hears here.
        listener->initCallBack(QelPlatformCallbackResult{});
    }
}

void QelPlatform::initializationDidFailNotifyWithErrorCode(int errorCode, const std::string& errorMessage) {
    if (const auto listener = delegate()) {
        // The callers in this class use 8000 for a request or reply that failed and 1001 for
        // maintenance.
        QelPlatformCallbackResult result;
        result.result = QelPlatformCallbackResult::Failure;
        result.errorCode = errorCode;
        result.errorMessage = errorMessage;
        listener->initCallBack(result);
    }
}

void QelPlatform::handlePaymentCallbackURL(const QNullableText& url) {
    if (!url) {
        return;
    }
    // The URL's host tells which payment library it belongs to; a URL with another host is ignored
    // without a callback.
    const std::string host = foundation::Url::host(*url);
    if (host == "safepay") {
        // The library may answer after the facade has been dropped; the weak pointer then turns
        // the answer into nothing and doesn't prolong the facade's life.
        std::weak_ptr<QelPlatform> weakSelf = weak_from_this();
        services::AlipaySDK::defaultService().processOrderWithPaymentResult(
            *url, [weakSelf](const foundation::Value& resultDictionary) {
                if (const auto self = weakSelf.lock()) {
                    self->handleAliPayCallBackResult(QAlipayWalletResult::fromDictionary(resultDictionary));
                }
            });
    } else if (host == "payresult") {
        services::Tenpay::handlePayCallBack(*url);
    } else if (host == "pay") {
        // This object is passed as the library's delegate, so the outcome arrives in onResp.
        services::WXApi::handleOpenURL(*url, weak_from_this());
    }
}

void QelPlatform::handleAliPayCallBackResult(const std::optional<QAlipayWalletResult>& result) {
    const int alipay = QelPlatformCallbackResult::AlipayWallet;
    // Success needs both status 9000 and a result text that passes verification. No result,
    // another status or a failed verification each end in the failure callback, and only a failed
    // verification also shows an alert.
    if (!result) {
        debugLine("qelplay--失败");
        paymentDidFailNotifyWithType(alipay);
    } else if (result->statusCode == 9000) {
        // A configured key wins over the one the order reply delivered, which an altered reply
        // could have replaced.
        const std::string& configuredKey = QelPlatformSettings::current().alipayPublicKey;
        const QAlipayResultVerifier verifier(configuredKey.empty() ? QGameData::shareInstance().alipayPubKey
                                                                   : configuredKey);
        if (verifier.verify(result->result)) {
            showResultAlert("支付成功");
            debugLine("支付宝成功回调");
            paymentDidSucceedNotifyWithType(alipay);
        } else {
            showResultAlert("交易验证失败，请联系客服");
            paymentDidFailNotifyWithType(alipay);
        }
    } else {
        debugLine("qelplay--交易失败");
        paymentDidFailNotifyWithType(alipay);
    }
    // No branch returns early, so the button hidden by payWithRechargeInfo is asked for again
    // after success and failure alike.
    showAssistiveTouch();
}

void QelPlatform::onResp(const services::BaseResp& response) {
    // Responses to other requests, such as sharing, must not be taken for payment results.
    if (response.kind != services::BaseResp::Kind::PayResp) {
        return;
    }
    if (response.errCode == 0) {
        paymentDidSucceedNotifyWithType(QelPlatformCallbackResult::WeChat);
        return;
    }
    // Every code but 0 is a failure to the game, a payment cancelled by the user included; the
    // code itself goes only to the debug log.
    debugLine("支付结果：retcode = " + std::to_string(response.errCode) + ", retstr = " + response.errStr);
    paymentDidFailNotifyWithType(QelPlatformCallbackResult::WeChat);
}

void QelPlatform::tenpayDidFinish(int code, const foundation::Value& details) {
    if (code != 0) {
        paymentDidFailNotifyWithType(QelPlatformCallbackResult::Tenpay);
        // The library's code and retmsg reach the player in this alert only; the callback above
        // carries just the failure and the payment type.
        showResultAlert("充值失败：返回码：" + std::to_string(code) + " 返回消息：" +
                        details["retmsg"].stringValue());
        return;
    }
    showResultAlert("充值成功");
    debugLine("财付通成功回调");
    paymentDidSucceedNotifyWithType(QelPlatformCallbackResult::Tenpay);
}

void QelPlatform::showResultAlert(const std::string& message) {
    // Names this object as the alert's delegate, so closing it leads to
    // alertViewDidDismissWithButtonIndex; the plain alerts of PublicKit have no such follow-up.
    uikit::UIAlertView::create("提示", message, weak_from_this(), "确定")->show();
}

void QelPlatform::alertViewDidDismissWithButtonIndex(uikit::UIAlertView& alertView, int buttonIndex) {
    // The alert and button aren't examined: in this class only showResultAlert sets the facade as
    // delegate, and its alerts have one button.
    foundation::NotificationCenter::defaultCenter().postNotification(viewWillCloseNotification);
}
