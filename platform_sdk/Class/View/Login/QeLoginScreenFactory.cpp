/*
 * Builds the login and bulletin controllers itself and passes the other four requests, arguments
 * untouched, to the wrapped factory in otherScreens_. What is built here is a new controller on
 * each call, so no dialog state carries over from one showing to the next.
 */
#include "platform_sdk/Class/View/Login/QeLoginScreenFactory.h"

#include "platform_sdk/Class/View/Login/QeBulletinViewController.h"
#include "platform_sdk/Class/View/Login/QeLoginViewController.h"

std::shared_ptr<uikit::UIViewController> QeLoginScreenFactory::makeLoginViewController() {
    return std::make_shared<QeLoginViewController>();
}

std::shared_ptr<uikit::UIViewController> QeLoginScreenFactory::makeBulletinViewController(
    int type, const std::string& content) {
    return std::make_shared<QeBulletinViewController>(type, content);
}

std::shared_ptr<QeAssistiveTouchContainer> QeLoginScreenFactory::makeAssistiveTouchParentView(
    uikit::CGRect frame) {
    // Without a wrapped factory the result is null, here and in the three methods below, so
    // callers must be ready to get no screen.
    return otherScreens_ ? otherScreens_->makeAssistiveTouchParentView(frame) : nullptr;
}

std::shared_ptr<uikit::UIViewController> QeLoginScreenFactory::makeAccountViewController() {
    return otherScreens_ ? otherScreens_->makeAccountViewController() : nullptr;
}

std::shared_ptr<uikit::UIViewController> QeLoginScreenFactory::makePaymentAmountViewController(
    const QNullableText& customId) {
    return otherScreens_ ? otherScreens_->makePaymentAmountViewController(customId) : nullptr;
}

std::shared_ptr<uikit::UIViewController> QeLoginScreenFactory::makePaymentWayViewController(
    const QNullableText& customId) {
    return otherScreens_ ? otherScreens_->makePaymentWayViewController(customId) : nullptr;
}
