#pragma once

#include <optional>
#include <string>

#include "integrated_sdk/Model/QeIntegratedSDKInitInfo.h"
#include "integrated_sdk/Model/QeIntegratedSDKPaymentInfo.h"
#include "runtime/foundation/Value.h"

// The layer's state for the process: the records the game gave, who is logged in, the open order.
class QeIntegratedSDKConfiguration {
public:
    static QeIntegratedSDKConfiguration& sharedConfiguration();
    static void resetForTesting();

    QeIntegratedSDKInitInfo initInfo;
    QeIntegratedSDKPaymentInfo paymentInfo;
    std::string currentUserId;
    std::string currentUserName;
    std::optional<std::string> orderIdForQel;
    double loginRequestDate = 0;
    double loginSuccessDate = 0;
    foundation::Value orders;
    // 1 when the platform's own payment is used, 0 for the store's.
    int payType = 0;
};
