#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/foundation/Value.h"

namespace services {

// The Alipay library's service object, recorded. An order handed over waits for the wallet's
// answer, which comes back through the order's own block (the payment finished inside the
// library: tests and the runner play it with finishPayment()) or through the application's URL
// callback (processOrderWithPaymentResult with the wallet's return URL). Both give the result
// dictionary: "resultStatus", "memo", "result".
class AlipaySDK {
public:
    using CompletionBlock = std::function<void(const foundation::Value& resultDictionary)>;

    struct Order {
        std::string orderString;
        std::string scheme;
        bool operator==(const Order&) const = default;
    };

    static AlipaySDK& defaultService();

    void payOrder(const std::string& orderString, const std::string& scheme, CompletionBlock callback);
    // A return URL whose query is the wallet's answer (percent-encoded JSON whose "memo" holds
    // "ResultStatus", "memo" and "result") is answered at once, and ends the waiting order; any
    // other URL waits for completeLastOrder().
    void processOrderWithPaymentResult(const std::string& url, CompletionBlock standbyCallback);

    const std::vector<Order>& orders() const { return orders_; }
    const std::vector<std::string>& processedURLs() const { return urls_; }
    bool isPaymentWaiting() const { return static_cast<bool>(orderCallback_); }
    // The waiting order's block, once; false when no order waits.
    bool finishPayment(const foundation::Value& resultDictionary);
    // Runs the block of the last URL once; false when there is none waiting.
    bool completeLastOrder(const foundation::Value& resultDictionary);
    void resetForTesting();

private:
    AlipaySDK() = default;

    std::vector<Order> orders_;
    std::vector<std::string> urls_;
    CompletionBlock orderCallback_;
    CompletionBlock pending_;
};

}  // namespace services
