#include "runtime/uikit/UINavigationController.h"

#include "runtime/foundation/Trace.h"
#include "runtime/uikit/UIScreen.h"

namespace uikit {

UINavigationController::UINavigationController(std::shared_ptr<UIViewController> rootViewController) {
    if (rootViewController) {
        rootViewController->navigationController_ = this;
        stack_.push_back(std::move(rootViewController));
    }
}

UINavigationController::~UINavigationController() {
    for (const auto& controller : stack_) {
        controller->navigationController_ = nullptr;
    }
}

void UINavigationController::loadView() {
    UIViewController::loadView();
    navigationBar_ = std::make_shared<UINavigationBar>(CGRectMake(0, 0, view()->frame().size.width, 44));
    view()->addSubview(navigationBar_);
}

std::shared_ptr<UINavigationBar> UINavigationController::navigationBar() {
    view();
    return navigationBar_;
}

void UINavigationController::pushViewController(std::shared_ptr<UIViewController> controller, bool animated) {
    if (!controller || controller->navigationController_ != nullptr) {
        return;
    }
    controller->navigationController_ = this;
    foundation::Trace::record("Navigation.push:" + controller->className());
    stack_.push_back(std::move(controller));
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
    if (stack_.size() < 2) {
        return nullptr;
    }
    std::shared_ptr<UIViewController> popped = stack_.back();
    stack_.pop_back();
    popped->navigationController_ = nullptr;
    foundation::Trace::record("Navigation.pop:" + popped->className());
    return popped;
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

}  // namespace uikit
