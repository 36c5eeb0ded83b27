/*
 * Turns an adapter's reports into notifications on the default centre. Each operation fills a
 * result record, picks the notification name and passes both to post, which wraps the record as
 * user info. A default record already means success with empty texts, so the plain success reports
 * send it unchanged, and failures set result to 1.
 */
#include "integrated_sdk/Products/QeAbstractSDK.h"

#include "integrated_sdk/Model/QeIntegratedSDKNotifications.h"
#include "runtime/foundation/NotificationCenter.h"

void QeAbstractSDK::post(const char* name, const QeIntegratedSDKCallBackResult& result) {
    foundation::NotificationCenter::defaultCenter().postNotification(name, nullptr, result.asUserInfo());
}

void QeAbstractSDK::loginDidSucceedWithUserId(const std::string& userId, const std::string& userName) {
    QeIntegratedSDKCallBackResult result;
    result.userId = userId;
    result.nickName = userName;
    // A platform login is an intermediate step, so success goes out under the platform name,
    // leaving the final login notification to the pass check.
    post(kQelIntegratedSDKPlatformLoginResultNotification, result);
}

void QeAbstractSDK::loginDidFailNotifyWithErrorCode(const std::string& errorCode,
                                                    const std::string& errorMessage) {
    QeIntegratedSDKCallBackResult result;
    result.result = 1;
    result.errorCode = errorCode;
    result.errorMessage = errorMessage;
    // Failure uses the final login name instead: without a platform login there is nothing left to
    // check, and observers of the final result learn that the attempt ended.
    post(kQelIntegratedSDKLoginResultNotification, result);
}

void QeAbstractSDK::userDidLogout() {
    post(kQelIntegratedSDKLogoutResultNotification, QeIntegratedSDKCallBackResult());
}

void QeAbstractSDK::initializationDidSucceed() {
    post(kQelIntegratedSDKInitResultNotification, QeIntegratedSDKCallBackResult());
}

void QeAbstractSDK::initializationDidFailWithErrorCode(const std::string& errorCode,
                                                       const std::string& errorMessage) {
    QeIntegratedSDKCallBackResult result;
    result.result = 1;
    result.errorCode = errorCode;
    result.errorMessage = errorMessage;
    post(kQelIntegratedSDKInitResultNotification, result);
}

void QeAbstractSDK::viewDidClosed() {
    post(kQelIntegratedSDKCloseViewResultNotification, QeIntegratedSDKCallBackResult());
}

void QeAbstractSDK::paymentDidSucceed() {
    post(kQelIntegratedSDKPaymentResultNotification, QeIntegratedSDKCallBackResult());
}

void QeAbstractSDK::paymentDidFail() {
    QeIntegratedSDKCallBackResult result;
    result.result = 1;
    post(kQelIntegratedSDKPaymentResultNotification, result);
}

void QeAbstractSDK::paymentIsWaitting() {
    QeIntegratedSDKCallBackResult result;
    // Success, failure and waiting share one payment notification, so observers must read result
    // (0, 1 or 2) and not take its arrival as payment.
    result.result = 2;
    post(kQelIntegratedSDKPaymentResultNotification, result);
}
