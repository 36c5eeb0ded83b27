/*
 * Plays the payment library's part with one process-wide state: the client's presence, the current
 * target, a waiting flag and records of what was handed over. An accepted payment stores its
 * target and raises the flag. A callback URL is parsed while the flag is up and passed to
 * finish(), which calls the target and lowers the flag.
 */
#include "runtime/services/Tenpay.h"

#include <charconv>
#include <optional>

#include "runtime/foundation/RecentRecord.h"
#include "runtime/services/ReturnUrlQuery.h"

namespace services {

namespace {

struct TenpayState {
    bool clientAvailable = true;
    std::weak_ptr<TenpayDelegate> target;
    bool paymentWaiting = false;
    std::vector<foundation::Value> payments;
    int appStoreVisits = 0;
    std::vector<std::string> urls;
};

TenpayState& state() {
    static TenpayState recorded;
    return recorded;
}

// The whole text must be a number that fits an int: "0" gives 0 and "-1" gives -1, while "12a",
// "+1", an empty text or an overflowing one give nothing.
std::optional<int> wholeNumber(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

bool Tenpay::isTenpayClientAvailable() {
    return state().clientAvailable;
}

void Tenpay::gotoTenpayOnAppStore() {
    ++state().appStoreVisits;
}

bool Tenpay::payWithDictionary(const foundation::Value& payInfo, std::weak_ptr<TenpayDelegate> target,
                               std::string& errorDescription) {
    // The checks run from client to parameters to target, and the first failure picks the
    // description. A refusal leaves an earlier waiting payment and its target untouched; success
    // leaves errorDescription as it was.
    if (!state().clientAvailable) {
        errorDescription = "未安装财付通客户端";
        return false;
    }
    if (payInfo[PayInfoTokenIDKey].stringValue().empty() ||
        payInfo[PayInfoBargainorIDKey].stringValue().empty()) {
        errorDescription = "支付参数不完整";
        return false;
    }
    if (target.expired() || payInfo[PayInfoDidFinishSelectorKey].stringValue() != didFinishSelector) {
        errorDescription = "支付结果接收者无效";
        return false;
    }
    foundation::rememberRecent(state().payments, payInfo);
    state().target = std::move(target);
    state().paymentWaiting = true;
    return true;
}

void Tenpay::handlePayCallBack(const std::string& url) {
    foundation::rememberRecent(state().urls, url);
    if (!state().paymentWaiting) {
        return;
    }
    const std::optional<std::string> retcode = ReturnUrlQuery::parameter(url, "retcode");
    const std::optional<int> code = retcode ? wholeNumber(*retcode) : std::nullopt;
    // Without a usable code the payment goes on waiting, so a later URL can still answer it.
    if (!code) {
        return;
    }
    foundation::Dictionary details;
    // Absent or undecodable fields become "", so the three keys are always set:
    // "?retcode=0&retmsg=ok" gives code 0, retmsg "ok" and the other two empty.
    for (const char* name : {"result", "retmsg", "sp_data"}) {
        details.set(name, ReturnUrlQuery::parameter(url, name).value_or(""));
    }
    finish(*code, details);
}

void Tenpay::setTarget(std::weak_ptr<TenpayDelegate> target) {
    state().target = std::move(target);
}

void Tenpay::setClientAvailable(bool available) {
    state().clientAvailable = available;
}

const std::vector<foundation::Value>& Tenpay::payments() {
    return state().payments;
}

int Tenpay::appStoreVisits() {
    return state().appStoreVisits;
}

const std::vector<std::string>& Tenpay::handledURLs() {
    return state().urls;
}

bool Tenpay::isPaymentWaiting() {
    return state().paymentWaiting;
}

bool Tenpay::finish(int code, const foundation::Value& details) {
    const auto target = state().target.lock();
    // The flag stays up when the target is gone, so setTarget() can supply another and the payment
    // can still be answered.
    if (!target) {
        return false;
    }
    // Lowered before the call, so that a new payment started inside the callback keeps its own
    // flag.
    state().paymentWaiting = false;
    target->tenpayDidFinish(code, details);
    return true;
}

void Tenpay::resetForTesting() {
    state() = TenpayState{};
}

}  // namespace services
