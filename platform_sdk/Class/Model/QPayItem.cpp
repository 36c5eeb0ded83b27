/*
 * Turns a channel name into its index in a fixed table, so the order of the entries is the
 * numbering; 8, one past the last index, means no match.
 */
#include "platform_sdk/Class/Model/QPayItem.h"

#include <array>
#include <string_view>

int QPayItem::payTypeForName(const std::string& name) {
    static constexpr std::array<std::string_view, 8> names = {
        "移动卡充值", "联通卡充值", "电信卡充值", "支付宝", "财付通", "储蓄卡", "信用卡", "微信支付",
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == names[i]) {
            return static_cast<int>(i);
        }
    }
    return 8;
}
