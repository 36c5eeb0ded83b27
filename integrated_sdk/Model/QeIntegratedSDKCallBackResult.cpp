/*
 * Converts a result record to and from the dictionary that travels in a notification. The poster
 * wraps the record with asUserInfo, and an observer gets an equivalent copy back from
 * fromUserInfo. Both directions spell out the same key strings, so a new or renamed field has to
 * be changed in toValue and fromUserInfo together.
 */
#include "integrated_sdk/Model/QeIntegratedSDKCallBackResult.h"

#include "integrated_sdk/Model/QeIntegratedSDKNotifications.h"

foundation::Value QeIntegratedSDKCallBackResult::toValue() const {
    return foundation::Dictionary{
        {"result", result},
        {"userId", userId},
        {"nickName", nickName},
        {"customUserPassword", customUserPassword},
        {"errorCode", errorCode},
        {"errorMessage", errorMessage},
        {"callBackIdentifier", callBackIdentifier},
        {"loginToken", loginToken},
        {"qel_sign", qel_sign},
        {"qel_time", qel_time},
    };
}

std::optional<QeIntegratedSDKCallBackResult> QeIntegratedSDKCallBackResult::fromUserInfo(
    const foundation::Value& userInfo) {
    const foundation::Value& record = userInfo[kQelIntegratedSDKCallBackResultKey];
    // Tells a notification without a record apart from one reporting default values: the first
    // gives nothing, the second a record with result 0 and empty texts.
    if (!record.isDictionary()) {
        return std::nullopt;
    }
    QeIntegratedSDKCallBackResult result;
    result.result = record["result"].intValue();
    result.userId = record["userId"].stringValue();
    result.nickName = record["nickName"].stringValue();
    result.customUserPassword = record["customUserPassword"].stringValue();
    result.errorCode = record["errorCode"].stringValue();
    result.errorMessage = record["errorMessage"].stringValue();
    result.callBackIdentifier = record["callBackIdentifier"].stringValue();
    result.loginToken = record["loginToken"].stringValue();
    result.qel_sign = record["qel_sign"].stringValue();
    result.qel_time = record["qel_time"].stringValue();
    return result;
}

foundation::Value QeIntegratedSDKCallBackResult::asUserInfo() const {
    // Nests the fields one level down under the layer's key, where fromUserInfo looks for them.
    return foundation::Dictionary{{kQelIntegratedSDKCallBackResultKey, toValue()}};
}
