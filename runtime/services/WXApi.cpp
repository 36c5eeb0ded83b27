/*
 * Imitates the round trip of a payment through process-wide state. sendReq() records a request and
 * raises the waiting flag, paymentReturnURL() builds the URL that would bring the answer back, and
 * handleOpenURL() reads the code out of such a URL and passes it to the delegate through
 * respond(). URLs are recorded and replace the delegate even when no payment waits.
 */
#include "runtime/services/WXApi.h"

#include <charconv>

#include "runtime/foundation/RecentRecord.h"
#include "runtime/foundation/Url.h"
#include "runtime/services/ReturnUrlQuery.h"

namespace services {

namespace {

struct WXApiState {
    bool installed = true;
    bool supportsApi = true;
    std::vector<std::string> appIds;
    std::vector<PayReq> requests;
    bool paymentWaiting = false;
    std::vector<std::string> urls;
    std::weak_ptr<WXApiDelegate> delegate;
};

WXApiState& state() {
    static WXApiState recorded;
    return recorded;
}

// Gives a code only for a URL whose host is "pay" and whose "ret" is entirely a number within
// int's range; "0" gives 0, "5x" gives nothing.
std::optional<int> payReturnCode(const std::string& url) {
    if (foundation::Url::host(url) != "pay") {
        return std::nullopt;
    }
    const std::optional<std::string> ret = ReturnUrlQuery::parameter(url, "ret");
    if (!ret) {
        return std::nullopt;
    }
    int code = 0;
    const auto [end, error] = std::from_chars(ret->data(), ret->data() + ret->size(), code);
    if (error != std::errc() || end != ret->data() + ret->size()) {
        return std::nullopt;
    }
    return code;
}

}  // namespace

bool WXApi::registerApp(const std::string& appId) {
    foundation::rememberRecent(state().appIds, appId);
    return true;
}

bool WXApi::isWXAppInstalled() {
    return state().installed;
}

bool WXApi::isWXAppSupportApi() {
    // Both flags must hold, so support set on a device without the application still refuses
    // requests.
    return state().installed && state().supportsApi;
}

bool WXApi::sendReq(const PayReq& request) {
    if (!isWXAppSupportApi()) {
        return false;
    }
    foundation::rememberRecent(state().requests, request);
    state().paymentWaiting = true;
    return true;
}

bool WXApi::handleOpenURL(const std::string& url, std::weak_ptr<WXApiDelegate> delegate) {
    foundation::rememberRecent(state().urls, url);
    // Stored before any answer is sent, since respond() takes its delegate from the state.
    state().delegate = std::move(delegate);
    if (!state().paymentWaiting) {
        return true;
    }
    if (const std::optional<int> code = payReturnCode(url)) {
        // Lowered first, so a request sent from within onResp stays waiting. The payment counts as
        // answered even if the delegate is gone. A URL without a usable code leaves the flag up.
        state().paymentWaiting = false;
        respond(BaseResp{BaseResp::Kind::PayResp, *code, ""});
    }
    return true;
}

void WXApi::setAppInstalled(bool installed) {
    state().installed = installed;
}

void WXApi::setAppSupportsApi(bool supports) {
    state().supportsApi = supports;
}

const std::vector<std::string>& WXApi::registeredAppIds() {
    return state().appIds;
}

const std::vector<PayReq>& WXApi::sentRequests() {
    return state().requests;
}

const std::vector<std::string>& WXApi::handledURLs() {
    return state().urls;
}

bool WXApi::isPaymentWaiting() {
    return state().paymentWaiting;
}

std::optional<std::string> WXApi::paymentReturnURL(int errCode) {
    if (!state().paymentWaiting) {
        return std::nullopt;
    }
    const std::string appId = state().appIds.empty() ? std::string() : state().appIds.back();
    return (appId.empty() ? std::string("wx") : appId) + "://pay/?returnKey=&ret=" + std::to_string(errCode);
}

// Leaves the waiting flag alone, so an answer played directly does not end a waiting payment.
bool WXApi::respond(const BaseResp& response) {
    const auto delegate = state().delegate.lock();
    if (!delegate) {
        return false;
    }
    delegate->onResp(response);
    return true;
}

void WXApi::resetForTesting() {
    // Assigned in place, so references handed out by the record getters stay valid and see empty
    // lists.
    state() = WXApiState{};
}

}  // namespace services
