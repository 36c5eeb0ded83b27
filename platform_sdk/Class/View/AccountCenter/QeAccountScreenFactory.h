#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/Public/QelPlatformScreenFactory.h"

// The facade's factory for the account screens: the account page that showAccountCenter puts in
// the SDK's container, and the floating button whose menu opens the account centre. The other
// screens are made by other factories, so this one answers nothing for them.
class QeAccountScreenFactory : public QelPlatformScreenFactory {
public:
    std::shared_ptr<uikit::UIViewController> makeAccountViewController() override;
    std::shared_ptr<QeAssistiveTouchContainer> makeAssistiveTouchParentView(uikit::CGRect frame) override;

    std::shared_ptr<uikit::UIViewController> makeLoginViewController() override { return nullptr; }
    std::shared_ptr<uikit::UIViewController> makeBulletinViewController(int, const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<uikit::UIViewController> makePaymentAmountViewController(const QNullableText&) override {
        return nullptr;
    }
    std::shared_ptr<uikit::UIViewController> makePaymentWayViewController(const QNullableText&) override {
        return nullptr;
    }
};
