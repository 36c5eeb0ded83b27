#include "runtime/services/AlipaySDK.h"

#include <optional>

#include "runtime/foundation/Json.h"
#include "runtime/foundation/RecentRecord.h"
#include "runtime/services/ReturnUrlQuery.h"

namespace services {

namespace {

// The wallet's answer as its return URL carries it, in the result dictionary's keys.
std::optional<foundation::Value> walletAnswer(const std::string& url) {
    const std::optional<std::string> query = ReturnUrlQuery::decodedQuery(url);
    const std::optional<foundation::Value> parsed = query ? foundation::Json::parse(*query) : std::nullopt;
    if (!parsed || !(*parsed)["memo"].isDictionary()) {
        return std::nullopt;
    }
    const foundation::Value& memo = (*parsed)["memo"];
    return foundation::Value(foundation::Dictionary{
        {"resultStatus", memo["ResultStatus"].stringValue()},
        {"memo", memo["memo"].stringValue()},
        {"result", memo["result"].stringValue()},
    });
}

// Blocks run after the record is settled: they may hand the service another order.
void run(AlipaySDK::CompletionBlock& slot, const foundation::Value& resultDictionary) {
    const AlipaySDK::CompletionBlock block = std::move(slot);
    slot = nullptr;
    block(resultDictionary);
}

}  // namespace

AlipaySDK& AlipaySDK::defaultService() {
    static AlipaySDK service;
    return service;
}

void AlipaySDK::payOrder(const std::string& orderString, const std::string& scheme,
                         CompletionBlock callback) {
    foundation::rememberRecent(orders_, Order{orderString, scheme});
    orderCallback_ = std::move(callback);
}

void AlipaySDK::processOrderWithPaymentResult(const std::string& url, CompletionBlock standbyCallback) {
    foundation::rememberRecent(urls_, url);
    pending_ = std::move(standbyCallback);
    if (const std::optional<foundation::Value> answer = walletAnswer(url)) {
        // The wallet finished the payment: the order's own block will not hear of it too.
        orderCallback_ = nullptr;
        if (pending_) {
            run(pending_, *answer);
        }
    }
}

bool AlipaySDK::finishPayment(const foundation::Value& resultDictionary) {
    if (!orderCallback_) {
        return false;
    }
    run(orderCallback_, resultDictionary);
    return true;
}

bool AlipaySDK::completeLastOrder(const foundation::Value& resultDictionary) {
    if (!pending_) {
        return false;
    }
    run(pending_, resultDictionary);
    return true;
}

void AlipaySDK::resetForTesting() {
    orders_.clear();
    urls_.clear();
    orderCallback_ = nullptr;
    pending_ = nullptr;
}

}  // namespace services
