#pragma once

#include <string>

// One payment channel the server offers; payType follows from the channel's exact name.
struct QPayItem {
    int pid = 0;
    std::string name;
    std::string message;
    int view = 0;
    int payType = 8;
    bool operator==(const QPayItem&) const = default;

    // "支付宝" is 3, "微信支付" 7 and so on; any other name (even with a trailing space) is 8.
    static int payTypeForName(const std::string& name);
};
