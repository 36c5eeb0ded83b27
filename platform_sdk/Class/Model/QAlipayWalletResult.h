#pragma once

#include <optional>
#include <string>

#include "runtime/foundation/Value.h"

// The Alipay library's result dictionary as the wallet-result parser reads it.
struct QAlipayWalletResult {
    int statusCode = 0;
    std::string memo;
    // The signed result text with its sign_type and sign.
    std::string result;

    // Nothing when the library handed no dictionary.
    static std::optional<QAlipayWalletResult> fromDictionary(const foundation::Value& dictionary) {
        if (!dictionary.isDictionary()) {
            return std::nullopt;
        }
        return QAlipayWalletResult{dictionary["resultStatus"].intValue(), dictionary["memo"].stringValue(),
                                   dictionary["result"].stringValue()};
    }
};
