/*
 * Builds the text of a recharge order from a snapshot of the session's fields. A caller takes the
 * fields, the time and the fen first, then orderText joins them and appends the sign. Nothing is
 * kept between calls.
 */
#include "platform_sdk/Class/View/Pay/QPaymentOrder.h"

#include <cmath>

#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "runtime/foundation/Clock.h"

QPaymentOrder::Fields QPaymentOrder::currentFields() {
    const QGameData& game = QGameData::shareInstance();
    return Fields{QUser::shareInstance().oldUid,
                  game.areaId,
                  game.areaName,
                  game.roleId,
                  game.callbackInfo,
                  game.notifyUrl,
                  game.clientSecret};
}

std::string QPaymentOrder::currentTime() {
    // The cast drops the fraction, so 12.9 seconds gives "12".
    return std::to_string(static_cast<long long>(foundation::Clock::current().secondsSince1970()));
}

std::optional<int> QPaymentOrder::fenFromYuan(float yuan) {
    const float fen = std::trunc(yuan * 100.0F);
    // 2^31 is the first float past the 32-bit range; every float below it converts exactly.
    if (!std::isfinite(fen) || fen < 1.0F || fen >= 2147483648.0F) {
        // NaN, infinity, negatives and anything under one fen end here: 0.005 yuan truncates to 0
        // fen.
        return std::nullopt;
    }
    return static_cast<int>(fen);
}

std::string QPaymentOrder::sign(const Fields& fields, const std::string& time) {
    // The parts run together with no separator, in this exact order; changing the order or a part
    // changes the digest.
    return PublicKit::md5(describe(fields.oldUid) + fields.areaId + fields.areaName + fields.roleId +
                          fields.callbackInfo + fields.notifyUrl + time + fields.clientSecret);
}

std::optional<std::string> QPaymentOrder::orderText(const Fields& fields, int fen, const std::string& time,
                                                    const std::vector<std::string>& extraFields) {
    std::vector<std::string> parts{describe(fields.oldUid), std::to_string(fen), fields.areaId,
                                   fields.areaName,         fields.roleId,       fields.callbackInfo};
    parts.insert(parts.end(), extraFields.begin(), extraFields.end());
    parts.push_back(fields.notifyUrl);
    parts.push_back(time);
    std::string text;
    for (const std::string& part : parts) {
        if (part.find('|') != std::string::npos) {
            return std::nullopt;
        }
        text += part + "|";
    }
    // Each part brings its own trailing separator, so the sign follows the last one directly. It
    // must use the same time string as the part above.
    return text + sign(fields, time);
}
