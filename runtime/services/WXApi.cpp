#include "runtime/services/WXApi.h"

namespace services {

namespace {

struct WXApiState {
    std::vector<std::string> appIds;
    std::vector<std::string> urls;
    std::weak_ptr<WXApiDelegate> delegate;
};

WXApiState& state() {
    static WXApiState recorded;
    return recorded;
}

}  // namespace

bool WXApi::registerApp(const std::string& appId) {
    state().appIds.push_back(appId);
    return true;
}

bool WXApi::handleOpenURL(const std::string& url, std::weak_ptr<WXApiDelegate> delegate) {
    state().urls.push_back(url);
    state().delegate = std::move(delegate);
    return true;
}

const std::vector<std::string>& WXApi::registeredAppIds() {
    return state().appIds;
}

const std::vector<std::string>& WXApi::handledURLs() {
    return state().urls;
}

bool WXApi::respond(const BaseResp& response) {
    const auto delegate = state().delegate.lock();
    if (!delegate) {
        return false;
    }
    delegate->onResp(response);
    return true;
}

void WXApi::resetForTesting() {
    state() = WXApiState{};
}

}  // namespace services
