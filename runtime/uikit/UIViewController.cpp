#include "runtime/uikit/UIViewController.h"

#include "runtime/uikit/UIInterfaceOrientation.h"
#include "runtime/uikit/UIScreen.h"

namespace uikit {

std::shared_ptr<UIView> UIViewController::view() {
    if (view_ == nullptr) {
        loadView();
    }
    return view_;
}

void UIViewController::loadView() {
    view_ = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
}

bool UIViewController::shouldAutorotateToInterfaceOrientation(int interfaceOrientation) {
    return interfaceOrientation == UIInterfaceOrientationPortrait;
}

unsigned UIViewController::supportedInterfaceOrientations() {
    return UIInterfaceOrientationMaskAllButUpsideDown;
}

bool UIViewController::shouldAutorotate() {
    return true;
}

bool UIViewController::prefersStatusBarHidden() {
    return false;
}

}  // namespace uikit
