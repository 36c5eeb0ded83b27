#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/Model/QNullableText.h"
#include "platform_sdk/Class/Public/QeAssistiveTouchContainer.h"
#include "runtime/uikit/CGGeometry.h"
#include "runtime/uikit/UIViewController.h"

// Makes the SDK's screens for the facade: login, bulletin, account centre, the two recharge
// screens, and the floating button's container. The screens' own code installs the factory.
class QelPlatformScreenFactory {
public:
    virtual ~QelPlatformScreenFactory() = default;
    virtual std::shared_ptr<QeAssistiveTouchContainer> makeAssistiveTouchParentView(uikit::CGRect frame) = 0;
    virtual std::shared_ptr<uikit::UIViewController> makeLoginViewController() = 0;
    // Type 2: confirming reports init success; type 3: a maintenance notice that stays.
    virtual std::shared_ptr<uikit::UIViewController> makeBulletinViewController(
        int type, const std::string& content) = 0;
    virtual std::shared_ptr<uikit::UIViewController> makeAccountViewController() = 0;
    virtual std::shared_ptr<uikit::UIViewController> makePaymentAmountViewController(
        const QNullableText& customId) = 0;
    virtual std::shared_ptr<uikit::UIViewController> makePaymentWayViewController(
        const QNullableText& customId) = 0;
};
