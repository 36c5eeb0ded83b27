#include "runtime/services/AlipaySDK.h"

namespace services {

AlipaySDK& AlipaySDK::defaultService() {
    static AlipaySDK service;
    return service;
}

void AlipaySDK::processOrderWithPaymentResult(const std::string& url, CompletionBlock standbyCallback) {
    urls_.push_back(url);
    pending_ = std::move(standbyCallback);
}

bool AlipaySDK::completeLastOrder(const foundation::Value& resultDictionary) {
    if (!pending_) {
        return false;
    }
    const CompletionBlock block = std::move(pending_);
    pending_ = nullptr;
    block(resultDictionary);
    return true;
}

void AlipaySDK::resetForTesting() {
    urls_.clear();
    pending_ = nullptr;
}

}  // namespace services
