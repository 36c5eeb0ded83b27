/*
 * Holds at most one waiting payment, together with its view controller and delegate, in
 * process-wide state. startPay() fills that state and finish() empties it before telling the
 * delegate, so an outcome is delivered once. Starting again before finish() replaces the
 * controller and delegate, and only the later delegate hears the result.
 */
#include "runtime/services/UPPayPlugin.h"

#include "runtime/foundation/RecentRecord.h"

namespace services {

namespace {

struct UPPayPluginState {
    std::vector<UPPayPlugin::Payment> payments;
    std::weak_ptr<uikit::UIViewController> viewController;
    std::weak_ptr<UPPayPluginDelegate> delegate;
    bool paymentWaiting = false;
};

UPPayPluginState& state() {
    static UPPayPluginState recorded;
    return recorded;
}

}  // namespace

bool UPPayPlugin::startPay(const std::string& transactionNumber, const std::string& mode,
                           std::weak_ptr<uikit::UIViewController> viewController,
                           std::weak_ptr<UPPayPluginDelegate> delegate) {
    if (transactionNumber.empty() || delegate.expired()) {
        return false;
    }
    foundation::rememberRecent(state().payments, Payment{transactionNumber, mode});
    state().viewController = std::move(viewController);
    state().delegate = std::move(delegate);
    state().paymentWaiting = true;
    return true;
}

const std::vector<UPPayPlugin::Payment>& UPPayPlugin::payments() {
    return state().payments;
}

std::weak_ptr<uikit::UIViewController> UPPayPlugin::presentingViewController() {
    return state().viewController;
}

bool UPPayPlugin::isPaymentWaiting() {
    return state().paymentWaiting;
}

bool UPPayPlugin::finish(const std::string& result) {
    if (!state().paymentWaiting) {
        return false;
    }
    // The state is cleared before the delegate is called, because the delegate may start another
    // payment from its callback and clearing afterwards would erase that one.
    state().paymentWaiting = false;
    state().viewController.reset();
    // Locked before the reset below, and the strong pointer keeps the delegate alive through the
    // call.
    const auto delegate = state().delegate.lock();
    state().delegate.reset();
    // The payment is already spent here, so a second finish() also returns false.
    if (!delegate) {
        return false;
    }
    delegate->UPPayPluginResult(result);
    return true;
}

void UPPayPlugin::resetForTesting() {
    state() = UPPayPluginState{};
}

}  // namespace services
