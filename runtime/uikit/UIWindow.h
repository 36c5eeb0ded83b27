#pragma once

#include <memory>

#include "runtime/uikit/UIView.h"
#include "runtime/uikit/UIViewController.h"

namespace uikit {

// The application's window. Records "Window.addSubview", "Window.setRootViewController" and
// "Window.makeKeyAndVisible" in the trace, so launch-order tests can see what the device did.
class UIWindow : public UIView {
public:
    explicit UIWindow(CGRect frame = {});
    ~UIWindow() override;

    std::shared_ptr<UIViewController> rootViewController() const { return rootViewController_; }
    // Installs the controller's view as the window's top subview, replacing the old root
    // controller's view, as UIKit does.
    void setRootViewController(std::shared_ptr<UIViewController> controller);

    // Shows the window and makes it the application's key window.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

protected:
    void didAddSubview(UIView* subview) override;

private:
    std::shared_ptr<UIViewController> rootViewController_;
};

}  // namespace uikit
