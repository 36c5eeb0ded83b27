/*
 * Declares a factory that makes the recharge screens itself and stands in front of a second
 * factory with the same interface, so a caller holds one object for both kinds of screen.
 */
#pragma once

#include <memory>

#include "platform_sdk/Class/Public/QelPlatformScreenFactory.h"

// The facade's factory for the recharge screens; the other screens come from the factory given
// (nothing when none is).
class QePaymentScreenFactory : public QelPlatformScreenFactory,
                               public std::enable_shared_from_this<QePaymentScreenFactory> {
public:
    // With the default argument, the methods that rely on otherScreens_ return null, so callers
    // have to check what they get.
    explicit QePaymentScreenFactory(std::shared_ptr<QelPlatformScreenFactory> otherScreens = nullptr)
        : otherScreens_(std::move(otherScreens)) {}

    std::shared_ptr<uikit::UIViewController> makePaymentAmountViewController(
        const QNullableText& customId) override;
    std::shared_ptr<uikit::UIViewController> makePaymentWayViewController(
        const QNullableText& customId) override;

    std::shared_ptr<QeAssistiveTouchContainer> makeAssistiveTouchParentView(uikit::CGRect frame) override;
    std::shared_ptr<uikit::UIViewController> makeLoginViewController() override;
    std::shared_ptr<uikit::UIViewController> makeBulletinViewController(int type,
                                                                        const std::string& content) override;
    std::shared_ptr<uikit::UIViewController> makeAccountViewController() override;

private:
    // Shared ownership keeps the second factory alive as long as this one.
    std::shared_ptr<QelPlatformScreenFactory> otherScreens_;
};
