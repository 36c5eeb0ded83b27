#pragma once

#include <optional>
#include <string_view>

// The typed amount of a recharge: whole yuan from the text's leading digits. The order string
// carries the amount in fen as a 32-bit signed number computed from the session's
// single-precision yuan, so an amount whose fen would not fit or not come out exact is no
// amount at all, and neither is 0 (deleting the first digit of "10" leaves "0").
class QPaymentAmountText {
public:
    static constexpr long long maximumFen = 2147483647;

    // The whole yuan, or nothing when the text has no positive amount that fits in fen.
    static std::optional<long long> yuanFromText(std::string_view text);
};
