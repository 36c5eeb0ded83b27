#pragma once

#include <optional>
#include <string>

// What the game pays for. Unset texts stay unset: a set customUId, even an empty one, pays for
// that user without a platform login.
struct QeIntegratedSDKPaymentInfo {
    // Yuan.
    float amount = 0;
    std::string orderTitle;
    std::string productId;
    std::string roleName;
    std::string roleId;
    std::string serverId;
    std::string serverName;
    std::string notifyURL;
    std::string userInfo;
    std::optional<std::string> customUId;
    std::optional<std::string> identifiers;
};
