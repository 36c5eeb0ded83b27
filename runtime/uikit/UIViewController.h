#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/UIView.h"

namespace uikit {

// Manages one view. The orientation answers are UIKit's defaults for the iPhone idiom, which
// this device is: portrait only before iOS 6, all but upside down from iOS 6.
class UINavigationController;

// The edges of a screen; a controller's edgesForExtendedLayout says under which bars its view
// may reach.
enum UIRectEdge : unsigned {
    UIRectEdgeNone = 0,
    UIRectEdgeTop = 1u << 0,
    UIRectEdgeLeft = 1u << 1,
    UIRectEdgeBottom = 1u << 2,
    UIRectEdgeRight = 1u << 3,
    UIRectEdgeAll = UIRectEdgeTop | UIRectEdgeLeft | UIRectEdgeBottom | UIRectEdgeRight,
};

// A bar button item made from a custom view, as navigationItem's left and right items.
struct UINavigationItem {
    std::string title;
    // Whether the bar leaves out the system's own back button for this screen; default: no.
    bool hidesBackButton = false;
    std::shared_ptr<UIView> leftBarButtonCustomView;
    std::shared_ptr<UIView> rightBarButtonCustomView;
};

class UIViewController : public std::enable_shared_from_this<UIViewController> {
public:
    UIViewController() = default;
    virtual ~UIViewController();
    UIViewController(const UIViewController&) = delete;
    UIViewController& operator=(const UIViewController&) = delete;

    // Loads the view on first use when none was set, as UIKit does.
    std::shared_ptr<UIView> view();
    void setView(std::shared_ptr<UIView> view);
    bool isViewLoaded() const { return view_ != nullptr; }

    bool wantsFullScreenLayout() const { return wantsFullScreenLayout_; }
    void setWantsFullScreenLayout(bool wants) { wantsFullScreenLayout_ = wants; }

    // iOS 7 and later: the edges under whose bars a navigation controller lays this view; default
    // all, so the view starts under the bar. Screens ask the system version before setting it.
    unsigned edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(unsigned edges) { edgesForExtendedLayout_ = edges; }

    // Systems before iOS 6 ask this; default: yes for portrait (1) only.
    virtual bool shouldAutorotateToInterfaceOrientation(int interfaceOrientation);
    // iOS 6 and later; default: UIInterfaceOrientationMaskAllButUpsideDown (26).
    virtual unsigned supportedInterfaceOrientations();
    // Default: yes.
    virtual bool shouldAutorotate();
    // Default: no.
    virtual bool prefersStatusBarHidden();

    // Defaults do nothing.
    virtual void didReceiveMemoryWarning() {}
    virtual void viewDidUnload() {}
    // Called once, right after the view was loaded.
    virtual void viewDidLoad() {}
    // Appearance: will-appear right before the view joins a window's tree (added under a view
    // on screen, or put in place by a transition), did-appear right after. Defaults do nothing.
    // The device calls them through the appearance transitions below.
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}

    // One appearance change: begin calls will-appear or will-disappear, end the matching did-
    // call; an end without a begin does nothing. After its own call, a controller passes each on
    // to the children whose views sit in its view at that moment, as UIKit's containment does:
    // a page its container put in place during will-appear appears with the container, and a
    // child told of a beginning is told of its end.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();

    // NSStringFromClass: the class's name; each subclass answers its own.
    virtual std::string className() const { return "UIViewController"; }

    // Modal presentation. The presenter keeps the presented controller until it is dismissed.
    // The completion runs on the main run loop once the transition has finished, as UIKit runs
    // it after the animation. A controller that is already presenting refuses another (UIKit
    // warns and does nothing); so does one whose controller is already on screen elsewhere.
    void presentViewController(std::shared_ptr<UIViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Sent to the presented controller or to its presenter: dismisses what the presenter shows.
    // The presented controller stays linked until the transition has finished.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    std::shared_ptr<UIViewController> presentedViewController() const { return presented_; }
    UIViewController* presentingViewController() const { return presenting_; }

    // Containment: the parent keeps its children.
    void addChildViewController(std::shared_ptr<UIViewController> child);
    void removeFromParentViewController();
    // Both must be children of this controller: to's view takes from's view's place (same
    // superview, same index), from's view leaves, then the completion runs on the main run
    // loop with finished = true. Refused (nothing moves, no completion) otherwise.
    void transitionFromViewController(const std::shared_ptr<UIViewController>& from,
                                      const std::shared_ptr<UIViewController>& to, double duration,
                                      unsigned options, const std::function<void()>& animations,
                                      std::function<void(bool finished)> completion);
    const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return children_; }
    UIViewController* parentViewController() const { return parent_; }

    // The navigation controller whose stack holds this controller, or nullptr.
    UINavigationController* navigationController() const { return navigationController_; }
    UINavigationItem& navigationItem() { return navigationItem_; }

protected:
    // Default: a plain view with the main screen's bounds.
    virtual void loadView();
    // Takes the view from its superview; a view leaving a window makes this controller disappear.
    void removeViewFromSuperview();

private:
    friend class UINavigationController;

    enum class AppearanceTransition { None, Appearing, Disappearing };

    std::shared_ptr<UIView> view_;
    AppearanceTransition appearanceTransition_ = AppearanceTransition::None;
    bool appearanceTransitionAnimated_ = false;
    bool wantsFullScreenLayout_ = false;
    unsigned edgesForExtendedLayout_ = UIRectEdgeAll;
    std::shared_ptr<UIViewController> presented_;
    UIViewController* presenting_ = nullptr;
    bool dismissing_ = false;
    std::vector<std::shared_ptr<UIViewController>> children_;
    UIViewController* parent_ = nullptr;
    UINavigationController* navigationController_ = nullptr;
    UINavigationItem navigationItem_;
};

}  // namespace uikit
