/*
 * Builds the recharge screens as a chain, in which each screen gets a callback that makes the next
 * one. The amount screen calls back for the way screen, and the way screen calls back with a card
 * type for the card form. The customId given at each step travels along the chain. Requests for
 * other screens are handed to otherScreens_.
 */
#include "platform_sdk/Class/View/Pay/QePaymentScreenFactory.h"

#include "platform_sdk/Class/View/Pay/QePaymentAmountViewController.h"
#include "platform_sdk/Class/View/Pay/QePaymentInfoViewController.h"
#include "platform_sdk/Class/View/Pay/QePaymentWayViewController.h"

// The factory must be owned by a shared_ptr. Without such an owner weak_from_this gives an empty
// pointer, lock fails, and the amount screen gets null for its next screen.
std::shared_ptr<uikit::UIViewController> QePaymentScreenFactory::makePaymentAmountViewController(
    const QNullableText& customId) {
    // Held weakly: the screen outliving the facade's factory pushes nothing.
    std::weak_ptr<QePaymentScreenFactory> factory = weak_from_this();
    return std::make_shared<QePaymentAmountViewController>(
        customId, [factory](const QNullableText& id) -> std::shared_ptr<uikit::UIViewController> {
            const auto screens = factory.lock();
            return screens ? screens->makePaymentWayViewController(id) : nullptr;
        });
}

std::shared_ptr<uikit::UIViewController> QePaymentScreenFactory::makePaymentWayViewController(
    const QNullableText& customId) {
    return std::make_shared<QePaymentWayViewController>(
        customId, [](int cardType, const QNullableText& id) -> std::shared_ptr<uikit::UIViewController> {
            // This callback captures nothing, so card forms can still be made once the factory is
            // gone.
            return std::make_shared<QePaymentInfoViewController>(cardType, id);
        });
}

std::shared_ptr<QeAssistiveTouchContainer> QePaymentScreenFactory::makeAssistiveTouchParentView(
    uikit::CGRect frame) {
    return otherScreens_ ? otherScreens_->makeAssistiveTouchParentView(frame) : nullptr;
}

std::shared_ptr<uikit::UIViewController> QePaymentScreenFactory::makeLoginViewController() {
    return otherScreens_ ? otherScreens_->makeLoginViewController() : nullptr;
}

std::shared_ptr<uikit::UIViewController> QePaymentScreenFactory::makeBulletinViewController(
    int type, const std::string& content) {
    return otherScreens_ ? otherScreens_->makeBulletinViewController(type, content) : nullptr;
}

std::shared_ptr<uikit::UIViewController> QePaymentScreenFactory::makeAccountViewController() {
    return otherScreens_ ? otherScreens_->makeAccountViewController() : nullptr;
}
