/*
 * Ties a root controller's view to the window and the window to the application's key window. The
 * key window is held by UIApplication, so showing, asking and destroying all go through it.
 */
#include "runtime/uikit/UIWindow.h"

#include "runtime/foundation/Trace.h"
#include "runtime/uikit/UIApplication.h"

namespace uikit {

UIWindow::UIWindow(CGRect frame) : UIView(frame) {
    // A new window is not on screen until it is made key and visible.
    setHidden(true);
}

UIWindow::~UIWindow() {
    UIApplication& application = UIApplication::sharedApplication();
    // Leaves another window's key status alone, and keeps the application from pointing at a
    // destroyed window.
    if (application.keyWindow() == this) {
        application.setKeyWindow(nullptr);
    }
}

void UIWindow::didAddSubview(UIView* subview) {
    foundation::Trace::record("Window.addSubview");
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    foundation::Trace::record("Window.setRootViewController");
    // isViewLoaded() is checked first because view() would otherwise load a view just to remove
    // it. A view that has since moved to another superview stays there.
    if (rootViewController_ != nullptr && rootViewController_ != controller &&
        rootViewController_->isViewLoaded()) {
        std::shared_ptr<UIView> oldView = rootViewController_->view();
        if (oldView->superview() == this) {
            oldView->removeFromSuperview();
        }
    }
    rootViewController_ = std::move(controller);
    if (rootViewController_ != nullptr) {
        // view() loads the view here if it was not loaded yet.
        insertSubviewOnTop(rootViewController_->view());
    }
}

void UIWindow::makeKeyAndVisible() {
    foundation::Trace::record("Window.makeKeyAndVisible");
    setHidden(false);
    UIApplication::sharedApplication().setKeyWindow(this);
}

bool UIWindow::isKeyWindow() const {
    return UIApplication::sharedApplication().keyWindow() == this;
}

}  // namespace uikit
