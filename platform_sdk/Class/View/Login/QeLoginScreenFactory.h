#pragma once

#include <memory>

#include "platform_sdk/Class/Public/QelPlatformScreenFactory.h"
#include "platform_sdk/Class/View/Pay/QePaymentScreenFactory.h"

// The facade's factory for the login dialogs: the login and bulletin screens are made here;
// the other screens come from the factory given (the recharge screens' by default; nothing
// when none is).
class QeLoginScreenFactory : public QelPlatformScreenFactory {
public:
    explicit QeLoginScreenFactory(
        std::shared_ptr<QelPlatformScreenFactory> otherScreens = std::make_shared<QePaymentScreenFactory>())
        : otherScreens_(std::move(otherScreens)) {}

    std::shared_ptr<uikit::UIViewController> makeLoginViewController() override;
    std::shared_ptr<uikit::UIViewController> makeBulletinViewController(int type,
                                                                        const std::string& content) override;

    std::shared_ptr<QeAssistiveTouchContainer> makeAssistiveTouchParentView(uikit::CGRect frame) override;
    std::shared_ptr<uikit::UIViewController> makeAccountViewController() override;
    std::shared_ptr<uikit::UIViewController> makePaymentAmountViewController(
        const QNullableText& customId) override;
    std::shared_ptr<uikit::UIViewController> makePaymentWayViewController(
        const QNullableText& customId) override;

private:
    std::shared_ptr<QelPlatformScreenFactory> otherScreens_;
};
