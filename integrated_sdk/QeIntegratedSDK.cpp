#include "integrated_sdk/QeIntegratedSDK.h"

#include "integrated_sdk/Factories/QePlatformSDKFactory.h"
#include "integrated_sdk/Model/QeIntegratedSDKCallBackResult.h"
#include "integrated_sdk/Model/QeIntegratedSDKConfiguration.h"
#include "integrated_sdk/Model/QeIntegratedSDKNotifications.h"
#include "integrated_sdk/Products/QeAbstractSDK.h"
#include "integrated_sdk/Products/QeURLRequestManager.h"
#include "integrated_sdk/Util/QeUtil.h"
#include "integrated_sdk/View/QeIntegratedSDKAnnouncementViewController.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Json.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIWindow.h"

namespace {

std::unique_ptr<QeIntegratedSDK>& instance() {
    static std::unique_ptr<QeIntegratedSDK> sdk;
    return sdk;
}

QeIntegratedSDKConfiguration& configuration() {
    return QeIntegratedSDKConfiguration::sharedConfiguration();
}

std::shared_ptr<QeAbstractSDK> adapter() {
    return QePlatformSDKFactory::sdkInstance();
}

// Only a bool or a number can be true here: a missing entry, a null or a text such as "1" counts
// as false, so the reply's flags must arrive as JSON booleans or numbers.
bool truth(const foundation::Value& value) {
    return (value.isBool() || value.isInteger() || value.isDouble()) && value.boolValue();
}

constexpr double announcementDelaySeconds = 0.5;
// Counted from the pay type reply, not from the player's tap.
constexpr double payTypeBusySeconds = 1.0;
constexpr double busyTextSeconds = 0.5;

}  // namespace

QeIntegratedSDK& QeIntegratedSDK::sharedSDK() {
    if (!instance()) {
        // The private constructor is out of std::make_unique's reach, hence reset with new.
        instance().reset(new QeIntegratedSDK());
    }
    return *instance();
}

// Pending replies and timers ask instance() when they run, so after this they do nothing, unless a
// new facade exists by then: they act on that one.
void QeIntegratedSDK::resetForTesting() {
    instance().reset();
}

QeIntegratedSDK::~QeIntegratedSDK() {
    // The registered lambdas capture this, so no registration may outlive the object.
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
}

void QeIntegratedSDK::initSDKWithInitInfo(const QeIntegratedSDKInitInfo& info) {
    // Registered before the adapter starts, so that a result posted from inside initSDK() is heard
    // too.
    if (initObserver_ == 0) {
        initObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
            this, kQelIntegratedSDKInitResultNotification, nullptr,
            [this](const foundation::Notification& notification) { initCallBack(notification); });
    }
    configuration().initInfo = info;
    adapter()->initSDK();
}

void QeIntegratedSDK::initCallBack(const foundation::Notification&) {
    // The first init result of the installation, success or not, is its activation.
    if (QeUtil::valueOfUserDefaultsForKey("firstActive") != "0") {
        // An absent entry reads as "", which differs from "0", so a fresh installation gets here.
        // The mark is stored before the request goes out: a request that fails is not repeated at
        // the next start.
        QeUtil::setUserDefaultsValue("0", "firstActive");
        QeURLRequestManager().requestInSDKCountGameLoginWithType("active");
    }
    foundation::NotificationCenter::defaultCenter().removeObserver(initObserver_);
    // Zero lets the next init register again.
    initObserver_ = 0;
}

void QeIntegratedSDK::awaitPlatformLogin() {
    if (loginObserver_ == 0) {
        loginObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
            this, kQelIntegratedSDKPlatformLoginResultNotification, nullptr,
            [this](const foundation::Notification& notification) { loginCallBack(notification); });
    }
    configuration().loginRequestDate = foundation::Clock::current().secondsSince1970();
}

void QeIntegratedSDK::login() {
    awaitPlatformLogin();
    adapter()->login();
}

void QeIntegratedSDK::autoLogin() {
    awaitPlatformLogin();
    adapter()->autoLogin();
}

void QeIntegratedSDK::loginAndCheckUpdates(bool checkUpdates) {
    awaitPlatformLogin();
    adapter()->loginAndCheckUpdates(checkUpdates);
}

void QeIntegratedSDK::loginCallBack(const foundation::Notification& notification) {
    const auto record = QeIntegratedSDKCallBackResult::fromUserInfo(notification.userInfo);
    // Result 0 is success, and a notification without a readable record is checked as well. Any
    // other result starts no pass check, and nothing is posted from here for it.
    if (!record || record->result == 0) {
        requestGameAnnouncement(notification.userInfo);
    }
    foundation::NotificationCenter::defaultCenter().removeObserver(loginObserver_);
    loginObserver_ = 0;
}

void QeIntegratedSDK::requestGameAnnouncement(const foundation::Value& loginInfo) {
    QeURLRequestManager::requestGameAnnouncementWithDictionary(
        loginInfo, [](const foundation::HttpClientResponse& response) {
            if (instance()) {
                instance()->handleAnnouncementReply(response);
            }
        });
}

void QeIntegratedSDK::handleAnnouncementReply(const foundation::HttpClientResponse& response) {
    QeIntegratedSDKCallBackResult result;
    result.result = 1;
    std::optional<foundation::Value> reply;
    if (response.failed()) {
        foundation::Log::line("\n网络连接不稳定" + response.error);
    } else if (!(reply = foundation::Json::parse(response.body)) || !reply->isDictionary()) {
        foundation::Log::line("\n获取公告数据error：" + response.body.substr(0, 200));
        reply.reset();
    } else if (truth((*reply)["forbid"])) {
        QeUtil::showSimpleAlertWithMessage((*reply)["msg"].stringValue(), "提示");
    } else if (truth((*reply)["info"]["state"])) {
        const foundation::Value& info = (*reply)["info"];
        result.result = 0;
        result.userId = info["uid"].stringValue();
        result.qel_sign = info["sn"].stringValue();
        result.qel_time = info["ts"].stringValue();
        QeURLRequestManager().requestInSDKCountGameLoginWithType("user_login");
    }
    if (reply) {
        if (truth((*reply)["state"])) {
            const std::string title = (*reply)["data"]["title"].stringValue();
            const std::string content = (*reply)["data"]["content"].stringValue();
            foundation::RunLoop::main().postAfter(announcementDelaySeconds, [title, content] {
                if (instance()) {
                    instance()->showGameAnnouncementWithTitle(title, content);
                }
            });
        } else {
            foundation::Log::line("\n没有可显示的公告");
        }
    }
    foundation::NotificationCenter::defaultCenter().postNotification(kQelIntegratedSDKLoginResultNotification,
                                                                     nullptr, result.asUserInfo());
}

void QeIntegratedSDK::showGameAnnouncementWithTitle(const std::string& title, const std::string& content) {
    uikit::UIWindow* window = uikit::UIApplication::sharedApplication().keyWindow();
    if (window == nullptr) {
        foundation::Log::line("QeIntegratedSDK: no key window for the announcement");
        return;
    }
    QeIntegratedSDKAnnouncementViewController::showInWindow(*window, title, content);
    // The panel brings the button back when it closes; with no window the early return leaves the
    // button as it was.
    hideAssistiveTouch();
}

void QeIntegratedSDK::payWithPaymentInfo(const QeIntegratedSDKPaymentInfo& info) {
    if (!configuration().initInfo.isMixPay) {
        startRequestOrderWithPaymentInfo(info);
        return;
    }
    // While an earlier payment holds the flag, this one is dropped, not queued; the player sees
    // the busy text if there is a view to carry it.
    if (payTypeBusy_) {
        uikit::UIWindow* window = uikit::UIApplication::sharedApplication().keyWindow();
        if (window != nullptr && window->rootViewController()) {
            QeUtil::hideLoadingView(window->rootViewController()->view(), busyTextSeconds,
                                    "充值过快，请稍等一会");
        }
        return;
    }
    // Set before the request starts and cleared only by the timer in its completion.
    payTypeBusy_ = true;
    configuration().paymentInfo = info;
    // info is captured by copy, since the caller's object may be gone when the reply arrives.
    QeURLRequestManager::requestPayTypeWithCompletionHandler([info](bool platformPays) {
        if (!instance()) {
            return;
        }
        configuration().payType = platformPays ? 1 : 0;
        // Scheduled before the order starts, so the second runs from the reply and the flag is
        // released even when the order fails.
        foundation::RunLoop::main().postAfter(payTypeBusySeconds, [] {
            if (instance()) {
                instance()->payTypeBusy_ = false;
            }
        });
        instance()->startRequestOrderWithPaymentInfo(info);
    });
}

void QeIntegratedSDK::startRequestOrderWithPaymentInfo(const QeIntegratedSDKPaymentInfo& info) {
    // Must precede the order request, which takes its user from the current id. Without a
    // customUId the id already set stays.
    if (info.customUId) {
        configuration().currentUserId = *info.customUId;
    }
    configuration().paymentInfo = info;
    std::string errorMessage;
    const auto orderId = QeURLRequestManager().requestOrderIdForqelWithErrorMessage(errorMessage);
    if (orderId) {
        // The order id has to be in place before pay() is called.
        configuration().orderIdForQel = *orderId;
        adapter()->pay();
    } else if (errorMessage.empty()) {
        foundation::Log::line("errorMessageISSPACE");
    } else {
        QeUtil::showSimpleAlertWithMessage(errorMessage, "提示");
    }
}

void QeIntegratedSDK::logout() {
    adapter()->logout();
}

void QeIntegratedSDK::chooseGameServer(const std::string& serverId) {
    adapter()->chooseGameServer(serverId);
}

void QeIntegratedSDK::showAccountCenter() {
    adapter()->showAccountCenter();
}

void QeIntegratedSDK::canShowFloatIcon(bool canShow) {
    adapter()->canShowFloatIcon(canShow);
}

void QeIntegratedSDK::closeRecharge(bool close, const std::string& promptMessage) {
    adapter()->closeRecharge(close, promptMessage);
}

void QeIntegratedSDK::appBecomeActive() {
    adapter()->appBecomeActive();
}

void QeIntegratedSDK::appEnterBackground() {
    adapter()->appEnterBackground();
}

void QeIntegratedSDK::resultOfCustomUserVerification(bool verified, const std::string& userId,
                                                     const std::string& errorMessage) {
    if (verified) {
        requestGameAnnouncement(foundation::Value());
    }
    adapter()->resultOfCustomUserVerification(verified, userId, errorMessage);
}

void QeIntegratedSDK::countLoginTimer() {
    ++loginTimeCosts_;
}

void QeIntegratedSDK::showAssistiveTouch() {
    adapter()->showAssistiveTouch();
}

void QeIntegratedSDK::hideAssistiveTouch() {
    adapter()->hideAssistiveTouch();
}

void QeIntegratedSDK::handlePaymentResultCallBack(const std::string& url,
                                                  const std::string& sourceApplication) {
    adapter()->handlePaymentResultCallBack(url, sourceApplication);
}

bool QeIntegratedSDK::handleReturnPaymentResultCallBack(const std::string& url,
                                                        const std::string& sourceApplication) {
    return adapter()->handleReturnPaymentResultCallBack(url, sourceApplication);
}

std::string QeIntegratedSDK::currentUserId() {
    return configuration().currentUserId;
}

std::string QeIntegratedSDK::currentNickname() {
    return configuration().currentUserName;
}

std::string QeIntegratedSDK::getChannelNum() {
    return QePlatformSDKFactory::channelNumForSDK();
}

bool QeIntegratedSDK::sdkCanShowAccountCenter() {
    return QePlatformSDKFactory::canShowAccountCenter();
}

// More than a read: when the keychain holds no id, the device's current one is fetched and, if
// usable, stored.
std::string QeIntegratedSDK::fetchIdfaFromKeyChain() {
    return QeUtil::deviceUniqueIdentifier();
}

// Removes the item that the platform SDK shares, so the next fetch asks the device again.
void QeIntegratedSDK::clearKeyChainData() {
    QeUtil::clearSaveKeychain();
}
