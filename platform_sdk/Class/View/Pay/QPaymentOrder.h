#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform_sdk/Class/Model/QNullableText.h"

// The order the recharge screens send with a payment request: the session's payer and game
// fields, the amount in fen, the time, and an MD5 sign the platform checks with the game's
// client secret. The secret enters the sign only and is never sent; the amount and any card
// data are not signed.
class QPaymentOrder {
public:
    struct Fields {
        QNullableText oldUid;
        std::string areaId;
        std::string areaName;
        std::string roleId;
        std::string callbackInfo;
        std::string notifyUrl;
        std::string clientSecret;
    };

    // The session's fields: the payer of QUser and the game's order of QGameData.
    static Fields currentFields();
    // Whole seconds of the device clock, as the order's "%d" time.
    static std::string currentTime();

    // Yuan times 100 in single precision, truncated toward zero (0.999 gives 99); nothing when
    // the result is not a positive number that fits the order's 32-bit field.
    static std::optional<int> fenFromYuan(float yuan);

    static std::string sign(const Fields& fields, const std::string& time);

    // oldUid|fen|areaId|areaName|roleId|callbackInfo|<extra...>|notifyUrl|time|sign. Nothing when
    // a field holds the separator: it would shift every field after it on the server.
    static std::optional<std::string> orderText(const Fields& fields, int fen, const std::string& time,
                                                const std::vector<std::string>& extraFields = {});
};
