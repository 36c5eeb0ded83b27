#include "runtime/services/Tenpay.h"

namespace services {

namespace {

struct TenpayState {
    std::weak_ptr<TenpayDelegate> target;
    std::vector<std::string> urls;
};

TenpayState& state() {
    static TenpayState recorded;
    return recorded;
}

}  // namespace

void Tenpay::setTarget(std::weak_ptr<TenpayDelegate> target) {
    state().target = std::move(target);
}

void Tenpay::handlePayCallBack(const std::string& url) {
    state().urls.push_back(url);
}

const std::vector<std::string>& Tenpay::handledURLs() {
    return state().urls;
}

bool Tenpay::finish(int code, const foundation::Value& details) {
    const auto target = state().target.lock();
    if (!target) {
        return false;
    }
    target->tenpayDidFinish(code, details);
    return true;
}

void Tenpay::resetForTesting() {
    state() = TenpayState{};
}

}  // namespace services
