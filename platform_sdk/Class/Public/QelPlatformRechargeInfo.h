#pragma once

#include <string>

#include "platform_sdk/Class/Model/QNullableText.h"

// What the game passes to payWithRechargeInfo.
struct QelPlatformRechargeInfo {
    std::string roleId;
    std::string serverId;
    std::string serverName;
    std::string notifyURL;
    // Carried with the order: the integrated order id.
    std::string userInfo;
    std::string clientSecret;
    // Yuan; 0 or below (or not a number) lets the player choose the amount.
    float amount = 0;
    // Pay for this user id without a platform login; given even when empty.
    QNullableText customUserId;
};
