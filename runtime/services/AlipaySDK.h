#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/foundation/Value.h"

namespace services {

// The Alipay library's service object, recorded. It answers a return URL through the block;
// tests play the answer (the result dictionary: "resultStatus", "memo", "result") with
// completeLastOrder().
class AlipaySDK {
public:
    using CompletionBlock = std::function<void(const foundation::Value& resultDictionary)>;

    static AlipaySDK& defaultService();

    void processOrderWithPaymentResult(const std::string& url, CompletionBlock standbyCallback);

    const std::vector<std::string>& processedURLs() const { return urls_; }
    // Runs the block of the last URL once; false when there is none waiting.
    bool completeLastOrder(const foundation::Value& resultDictionary);
    void resetForTesting();

private:
    AlipaySDK() = default;

    std::vector<std::string> urls_;
    CompletionBlock pending_;
};

}  // namespace services
