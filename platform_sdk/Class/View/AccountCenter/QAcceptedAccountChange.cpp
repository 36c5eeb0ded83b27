#include "platform_sdk/Class/View/AccountCenter/QAcceptedAccountChange.h"

#include "platform_sdk/Class/API/HttpManager.h"

bool QAcceptedAccountChange::send(const QNullableText& value, int type, Apply apply,
                                  std::weak_ptr<HttpDelegate> screen) {
    auto change = std::make_shared<QAcceptedAccountChange>(std::move(apply), std::move(screen));
    const auto request = HttpManager::getInstance().requestWithParaValue(value, change, type);
    if (!request) {
        return false;
    }
    request->retainHttpDelegate();
    return true;
}

QAcceptedAccountChange::QAcceptedAccountChange(Apply apply, std::weak_ptr<HttpDelegate> screen)
    : apply_(std::move(apply)), screen_(std::move(screen)) {}

void QAcceptedAccountChange::httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                                               const foundation::Value& data, int type,
                                                               const QNullableText& identifier) {
    // A reply that is not the platform's object confirms nothing.
    if (data.isDictionary()) {
        apply_(data);
    }
    if (const auto screen = screen_.lock()) {
        screen->httpRequestDataDidRequestWithData(request, data, type, identifier);
    }
}

void QAcceptedAccountChange::httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request,
                                                             const std::string& message, int type,
                                                             const HttpRequestIdentifier& requestIdentifier) {
    if (const auto screen = screen_.lock()) {
        screen->httpRequestDidFailedWithMessage(request, message, type, requestIdentifier);
    }
}
