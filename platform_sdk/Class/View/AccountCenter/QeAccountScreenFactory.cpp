/*
 * Hands out the account page and the floating button, and gives the button a callback that builds
 * a new account centre on each call.
 */
#include "platform_sdk/Class/View/AccountCenter/QeAccountScreenFactory.h"

#include "platform_sdk/Class/View/AccountCenter/QeAccountMainViewController.h"
#include "platform_sdk/Class/View/Common/QeAssistiveTouchParentView.h"

std::shared_ptr<uikit::UIViewController> QeAccountScreenFactory::makeAccountViewController() {
    return QeAccountMainViewController::makeAccountPage();
}

std::shared_ptr<QeAssistiveTouchContainer> QeAccountScreenFactory::makeAssistiveTouchParentView(
    uikit::CGRect frame) {
    // The floating menu opens the whole centre at the entry's tab.
    return std::make_shared<QeAssistiveTouchParentView>(frame, [](unsigned menuIndex) {
        // The cast gives the callback the base type, so the button need not know the centre's
        // class.
        return std::static_pointer_cast<uikit::UIViewController>(
            std::make_shared<QeAccountMainViewController>(menuIndex));
    });
}
