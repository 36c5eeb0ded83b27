#pragma once

#include <memory>
#include <string>
#include <vector>

namespace uikit {
class UIViewController;
}

namespace services {

class UPPayPluginDelegate {
public:
    virtual ~UPPayPluginDelegate() = default;
    // "success", "fail" or "cancel".
    virtual void UPPayPluginResult(const std::string& result) {}
};

// The UnionPay card plug-in, recorded. It takes a transaction number and pays over the given
// view controller (its own screens are not drawn here), then tells its delegate the outcome:
// tests and the runner play that with finish(). The controller and the delegate are held
// weakly: a destroyed delegate hears nothing.
class UPPayPlugin {
public:
    struct Payment {
        std::string transactionNumber;
        std::string mode;
    };

    // False, and nothing waits, without a transaction number or a delegate.
    static bool startPay(const std::string& transactionNumber, const std::string& mode,
                         std::weak_ptr<uikit::UIViewController> viewController,
                         std::weak_ptr<UPPayPluginDelegate> delegate);

    static const std::vector<Payment>& payments();
    static std::weak_ptr<uikit::UIViewController> presentingViewController();
    static bool isPaymentWaiting();
    // The waiting payment's outcome, once; false when none waits or its delegate is gone.
    static bool finish(const std::string& result);
    static void resetForTesting();
};

}  // namespace services
