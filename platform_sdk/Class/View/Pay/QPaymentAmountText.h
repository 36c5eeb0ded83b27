#pragma once

#include <optional>
#include <string_view>

// The typed amount of a recharge: whole yuan from the text's leading digits. The order string
// carries the amount in fen as a 32-bit signed number, so an amount whose fen would not fit is
// no amount at all, and neither is 0 (a cleared field shows "0" after deleting the first digit).
class QPaymentAmountText {
public:
    static constexpr long long maximumFen = 2147483647;

    // The whole yuan, or nothing when the text has no positive amount that fits in fen.
    static std::optional<long long> yuanFromText(std::string_view text);
};
