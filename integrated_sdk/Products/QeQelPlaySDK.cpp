#include "integrated_sdk/Products/QeQelPlaySDK.h"

#include "integrated_sdk/Model/QeIntegratedSDKConfiguration.h"
#include "integrated_sdk/Model/QeIntegratedSDKNotifications.h"
#include "integrated_sdk/Util/QeIntegratedSDKSettings.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "runtime/foundation/NotificationCenter.h"

namespace {

// Returned by reference so that sharedSDK() can fill the pointer and resetForTesting() can empty
// it; the next sharedSDK() call then makes and registers a new adapter.
std::shared_ptr<QeQelPlaySDK>& instance() {
    static std::shared_ptr<QeQelPlaySDK> sdk;
    return sdk;
}

QeIntegratedSDKConfiguration& configuration() {
    return QeIntegratedSDKConfiguration::sharedConfiguration();
}

}  // namespace

std::shared_ptr<QeQelPlaySDK> QeQelPlaySDK::sharedSDK() {
    if (!instance()) {
        instance() = std::make_shared<QeQelPlaySDK>();
        QelPlatform::sharedInstance().setDelegate(instance());
    }
    return instance();
}

void QeQelPlaySDK::resetForTesting() {
    instance().reset();
}

// Positions 1 and 2 stay as they are, and 6, 7 and 8 close up to 4, 5 and 6. Everything else, 3 to
// 5 and out-of-range values included, becomes 3: 7 gives 5, while 4 and 0 both give 3.
int QeQelPlaySDK::platformAssistiveLocation(int assitiveLocation) {
    switch (assitiveLocation) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 6:
            return 4;
        case 7:
            return 5;
        case 8:
            return 6;
        default:
            return 3;
    }
}

void QeQelPlaySDK::initSDK() {
    const QeIntegratedSDKInitInfo& init = configuration().initInfo;
    QelPlatformInitInfo info;
    info.gameId = init.appId;
    info.fromId = init.ccFromId;
    info.viewController = init.viewController;
    info.debug = init.debugMode;
    info.weixinAppId = init.weixinAppId;
    // Only orientations 1 and 2 count as portrait, so an unset or unknown value is treated as
    // landscape.
    info.landscape = init.orientation != 1 && init.orientation != 2;
    info.assistiveTouchLocation = platformAssistiveLocation(init.assitiveLocation);
    // The platform may have been made again since this adapter was: it must know who listens.
    QelPlatform::sharedInstance().setDelegate(sharedSDK());
    QelPlatform::sharedInstance().initSDKWithInitInfo(info);
}

void QeQelPlaySDK::login() {
    QelPlatform::sharedInstance().setDelegate(sharedSDK());
    QelPlatform::sharedInstance().login();
}

// The platform SDK is not told: its own login state stays.
void QeQelPlaySDK::logout() {
    userDidLogout();
}

void QeQelPlaySDK::pay() {
    const QeIntegratedSDKPaymentInfo& payment = configuration().paymentInfo;
    QelPlatformRechargeInfo info;
    info.roleId = payment.roleId;
    info.serverId = payment.serverId;
    info.serverName = payment.serverName;
    info.amount = payment.amount;
    info.customUserId = payment.customUId;
    info.clientSecret = QeIntegratedSDKSettings::current().appKey;
    info.notifyURL = QeIntegratedSDKSettings::current().platformApiBaseUrl + "?channel=qel&ac=notify";
    // The order id travels as the payment's userInfo, which links the payment to the order. It has
    // to be in the configuration before pay() is called; without one an empty text is sent.
    info.userInfo = configuration().orderIdForQel.value_or("");
    QelPlatform::sharedInstance().payWithRechargeInfo(info);
}

void QeQelPlaySDK::handlePaymentResultCallBack(const std::string& url, const std::string&) {
    QelPlatform::sharedInstance().handlePaymentCallbackURL(url);
}

void QeQelPlaySDK::showAssistiveTouch() {
    QelPlatform::sharedInstance().showAssistiveTouch();
}

void QeQelPlaySDK::hideAssistiveTouch() {
    QelPlatform::sharedInstance().hideAssistiveTouch();
}

void QeQelPlaySDK::initCallBack(const QelPlatformCallbackResult& result) {
    if (result.result == 0) {
        initializationDidSucceed();
        return;
    }
    // Only error code 1001 is reported as maintenance; every other failure takes the network error
    // name, with the platform's message beside it.
    initializationDidFailWithErrorCode(
        result.errorCode == 1001 ? "qelPlatformUnderMaintenance" : "qelPlatformNetworkError",
        result.errorMessage);
}

void QeQelPlaySDK::loginCallBack(const QelPlatformCallbackResult& result) {
    // An unsuccessful login posts nothing and leaves the current user as it was.
    if (result.result != 0) {
        return;
    }
    // The user is stored before the notification goes out, so an observer that reads the
    // configuration sees the new login.
    configuration().currentUserId = result.userId;
    configuration().currentUserName = result.userName;
    // The signed login data sits in a dictionary of its own, under "data" in the notification.
    // requestGameAnnouncementWithDictionary looks for a dictionary under that same key.
    const foundation::Value data = foundation::Dictionary{
        {"sign", result.sign},
        {"uid", result.userId},
        {"channel", "qel"},
        {"time", result.timeStamp},
        {"game_id", configuration().initInfo.gameIdForQel},
    };
    const foundation::Value login = foundation::Dictionary{
        {"statusCode", "0"}, {"platformChanleId", "0"}, {"userId", result.userId},
        {"data", data},      {"hasCheck", 1},           {"userName", result.userName},
    };
    foundation::NotificationCenter::defaultCenter().postNotification(
        kQelIntegratedSDKPlatformLoginResultNotification, nullptr, login);
}

void QeQelPlaySDK::paymentCallback(const QelPlatformCallbackResult& result) {
    // Failure is tested first, so a prepaid card that was refused is a failure and not a waiting
    // payment. A card with result 0 is reported as waiting, and other payment types with result 0
    // as succeeded.
    if (result.result != 0) {
        paymentDidFail();
    } else if (result.rechargeType == QelPlatformCallbackResult::PrepaidCard) {
        paymentIsWaitting();
    } else {
        paymentDidSucceed();
    }
}

void QeQelPlaySDK::sdkViewClosedCallback() {
    viewDidClosed();
}
