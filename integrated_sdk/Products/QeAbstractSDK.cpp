#include "integrated_sdk/Products/QeAbstractSDK.h"

#include "integrated_sdk/Model/QeIntegratedSDKConfiguration.h"
#include "integrated_sdk/Model/QeIntegratedSDKNotifications.h"
#include "runtime/foundation/NotificationCenter.h"

namespace {

QeIntegratedSDKConfiguration& configuration() {
    return QeIntegratedSDKConfiguration::sharedConfiguration();
}

}  // namespace

void QeAbstractSDK::post(const char* name, const QeIntegratedSDKCallBackResult& result) {
    foundation::NotificationCenter::defaultCenter().postNotification(name, nullptr, result.asUserInfo());
}

QeIntegratedSDKCallBackResult QeAbstractSDK::failure(const std::string& errorCode,
                                                     const std::string& errorMessage) {
    QeIntegratedSDKCallBackResult result;
    result.result = 1;
    result.errorCode = errorCode;
    result.errorMessage = errorMessage;
    return result;
}

void QeAbstractSDK::loginDidSucceedWithUserId(const std::string& userId, const std::string& userName) {
    configuration().currentUserId = userId;
    configuration().currentUserName = userName;
    QeIntegratedSDKCallBackResult result;
    result.userId = userId;
    result.nickName = userName;
    post(kQelIntegratedSDKPlatformLoginResultNotification, result);
}

// A failed login skips the pass check: it goes straight to the game as the final result.
void QeAbstractSDK::loginDidFailNotify() {
    post(kQelIntegratedSDKLoginResultNotification, failure());
}

void QeAbstractSDK::loginDidFailNotifyWithErrorCode(const std::string& errorCode,
                                                    const std::string& errorMessage) {
    post(kQelIntegratedSDKLoginResultNotification, failure(errorCode, errorMessage));
}

void QeAbstractSDK::userDidLogout() {
    configuration().currentUserId.clear();
    configuration().currentUserName.clear();
    foundation::NotificationCenter::defaultCenter().postNotification(
        kQelIntegratedSDKLogoutResultNotification, nullptr, foundation::Value());
}

void QeAbstractSDK::initializationDidSucceed() {
    post(kQelIntegratedSDKInitResultNotification, QeIntegratedSDKCallBackResult());
}

void QeAbstractSDK::initializationDidFail() {
    post(kQelIntegratedSDKInitResultNotification, failure());
}

void QeAbstractSDK::initializationDidFailWithErrorCode(const std::string& errorCode,
                                                       const std::string& errorMessage) {
    post(kQelIntegratedSDKInitResultNotification, failure(errorCode, errorMessage));
}

void QeAbstractSDK::viewDidClosed() {
    foundation::NotificationCenter::defaultCenter().postNotification(
        kQelIntegratedSDKCloseViewResultNotification, nullptr, foundation::Value());
}

void QeAbstractSDK::paymentDidSucceed() {
    post(kQelIntegratedSDKPaymentResultNotification, QeIntegratedSDKCallBackResult());
}

void QeAbstractSDK::paymentDidFail() {
    post(kQelIntegratedSDKPaymentResultNotification, failure());
}

void QeAbstractSDK::paymentIsWaitting() {
    QeIntegratedSDKCallBackResult result;
    // Success, failure and waiting share one payment notification, so observers must read result
    // (0, 1 or 2) and not take its arrival as payment.
    result.result = 2;
    post(kQelIntegratedSDKPaymentResultNotification, result);
}
