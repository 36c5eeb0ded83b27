#pragma once

#include <string>

// What the platform reports to the game; a new one for every report.
struct QelPlatformCallbackResult {
    enum Result { Success = 0, Failure = 1, Cancelled = 2 };
    enum RechargeType { AlipayWallet = 0, UnionPayCard = 1, Tenpay = 2, PrepaidCard = 3, WeChat = 4 };

    int result = 0;
    std::string userId;
    std::string userName;
    std::string timeStamp;
    std::string sign;
    int rechargeType = 0;
    // 1001 under maintenance, 8000 network failure.
    int errorCode = 0;
    std::string errorMessage;

    bool operator==(const QelPlatformCallbackResult&) const = default;
};
