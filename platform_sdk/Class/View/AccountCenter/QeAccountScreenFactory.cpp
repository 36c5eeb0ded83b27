#include "platform_sdk/Class/View/AccountCenter/QeAccountScreenFactory.h"

#include "platform_sdk/Class/View/AccountCenter/QeAccountMainViewController.h"

std::shared_ptr<uikit::UIViewController> QeAccountScreenFactory::makeAccountViewController() {
    return QeAccountMainViewController::makeAccountPage();
}

std::shared_ptr<QeAssistiveTouchContainer> QeAccountScreenFactory::makeAssistiveTouchParentView(
    uikit::CGRect) {
    return nullptr;
}
