#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/UIColor.h"
#include "runtime/uikit/UIFont.h"
#include "runtime/uikit/UIImage.h"
#include "runtime/uikit/UIView.h"
#include "runtime/uikit/UIViewController.h"

namespace uikit {

// The bar on top of a navigation controller: its background image for the default metrics and
// the attributes of its title. Buttons a controller places on it are its subviews.
class UINavigationBar : public UIView {
public:
    explicit UINavigationBar(CGRect frame) : UIView(frame) {}

    std::shared_ptr<UIImage> backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<UIImage> image) { backgroundImage_ = std::move(image); }
    // A bar with a background image of its own is opaque, as UIKit makes it for an opaque image;
    // screens reach under a translucent bar only.
    bool isTranslucent() const { return backgroundImage_ == nullptr; }
    UIColor titleColor() const { return titleColor_; }
    UIFont titleFont() const { return titleFont_; }
    void setTitleTextAttributes(UIColor color, UIFont font) { titleColor_ = color, titleFont_ = font; }
    // The navigation item of the screen on top of the bar's navigation controller, whose title the
    // bar shows; null for a bar of no controller.
    const UINavigationItem* topItem() const;

private:
    std::shared_ptr<UIImage> backgroundImage_;
    UIColor titleColor_{0, 0, 0, 1};
    UIFont titleFont_ = UIFont::systemFontOfSize(17);
};

// A stack of controllers with a bar. Pushing and popping change the stack at once; the
// animation is not played on this device. The top screen's view fills the container below the
// bar; from iOS 7 a screen whose edgesForExtendedLayout keeps the top edge starts under the bar
// instead, at the container's top.
class UINavigationController : public UIViewController {
public:
    explicit UINavigationController(std::shared_ptr<UIViewController> rootViewController);
    ~UINavigationController() override;

    std::string className() const override { return "UINavigationController"; }

    void pushViewController(std::shared_ptr<UIViewController> controller, bool animated);
    // The root is never popped; answers the popped controller or nothing.
    std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
    std::shared_ptr<UIViewController> topViewController() const;
    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }

    // The bar, made with the view: the view's width and 44 points high.
    std::shared_ptr<UINavigationBar> navigationBar();
    // Whether the bar shows the system's own back item, as it does for a pushed screen whose
    // navigation item does not hide it.
    bool showsSystemBackButton() const;

    // The top controller appears and disappears with the container, as UIKit forwards it.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

protected:
    void loadView() override;

private:
    CGRect contentFrame(const UIViewController& controller);
    void showContent(UIViewController& controller);

    std::vector<std::shared_ptr<UIViewController>> stack_;
    std::shared_ptr<UINavigationBar> navigationBar_;
};

}  // namespace uikit
