#pragma once

#include <optional>
#include <string>

#include "runtime/foundation/Value.h"

// What the layer reports in its notifications. It travels in the user info under
// kQelIntegratedSDKCallBackResultKey as a dictionary of these fields.
struct QeIntegratedSDKCallBackResult {
    // 0 success, 1 failure, 2 waiting (payments).
    int result = 0;
    std::string userId;
    std::string nickName;
    std::string customUserPassword;
    std::string errorCode;
    std::string errorMessage;
    std::string callBackIdentifier;
    std::string loginToken;
    std::string qel_sign;
    std::string qel_time;

    foundation::Value toValue() const;
    // The record in a notification's user info; nothing when it carries none.
    static std::optional<QeIntegratedSDKCallBackResult> fromUserInfo(const foundation::Value& userInfo);
    // A user info holding the record.
    foundation::Value asUserInfo() const;
};
