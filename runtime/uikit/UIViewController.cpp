/*
 * Keeps a controller tied to its view, its children and the controller it presents, and makes the
 * appearance calls when views leave a window. Ownership runs downward: the view, the children and
 * the presented controller are held by shared pointers, while the links back up are raw and must
 * be cleared by hand whenever an owner goes away or lets go. Appearance changes come as a begin
 * and an end around the removal of a view. Completions are posted to the main run loop, so they
 * run after the call that took them has returned.
 */
#include "runtime/uikit/UIViewController.h"

#include <algorithm>
#include <utility>

#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Trace.h"
#include "runtime/uikit/UIInterfaceOrientation.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIWindow.h"

namespace uikit {

// view_ is filled before viewDidLoad runs, so a subclass that calls view() there gets the loaded
// view instead of loading again. If loadView leaves it null, viewDidLoad still runs and the next
// call tries once more.
std::shared_ptr<UIView> UIViewController::view() {
    if (view_ == nullptr) {
        loadView();
        if (view_ != nullptr) {
            view_->setOwningViewController(this);
        }
        viewDidLoad();
    }
    return view_;
}

void UIViewController::setView(std::shared_ptr<UIView> view) {
    // The old view's link is cleared only while it still names this controller; another controller
    // may have taken the view over since.
    if (view_ != nullptr && view_->owningViewController() == this) {
        view_->setOwningViewController(nullptr);
    }
    view_ = std::move(view);
    if (view_ != nullptr) {
        view_->setOwningViewController(this);
    }
}

void UIViewController::transitionFromViewController(const std::shared_ptr<UIViewController>& from,
                                                    const std::shared_ptr<UIViewController>& to,
                                                    double duration, unsigned options,
                                                    const std::function<void()>& animations,
                                                    std::function<void(bool finished)> completion) {
    // Reads from->view_ directly, so a controller whose view was never loaded is refused without
    // loading it.
    if (!from || !to || from == to || from->parent_ != this || to->parent_ != this || !from->view_ ||
        from->view_->superview() == nullptr) {
        foundation::Trace::record("ViewController.transitionRefused");
        return;
    }
    // Holds the view through its removal, when the superview lets go of it.
    const auto fromView = from->view_;
    UIView* host = fromView->superview();
    const auto& siblings = host->subviews();
    // With subviews {a, from, b} the index is 1: inserting gives {a, to, from, b}, and removing
    // from's view leaves {a, to, b}.
    const auto index =
        static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), fromView) - siblings.begin());
    // Asked once before the removal, because afterwards the view has no window and the end call
    // would be missed.
    const bool onScreen = fromView->window() != nullptr;
    if (onScreen) {
        from->beginAppearanceTransition(false, false);
    }
    host->insertSubviewAtIndex(to->view(), index);
    // Runs at once, while both views are in the host.
    if (animations) {
        animations();
    }
    fromView->removeFromSuperview();
    if (onScreen) {
        from->endAppearanceTransition();
    }
    if (completion) {
        foundation::RunLoop::main().post([completion = std::move(completion)] { completion(true); });
    }
}

// Children and the presented controller may have other owners and outlive this one, so their raw
// links back are cleared.
UIViewController::~UIViewController() {
    if (view_ != nullptr && view_->owningViewController() == this) {
        view_->setOwningViewController(nullptr);
    }
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
    if (presented_) {
        presented_->presenting_ = nullptr;
    }
}

void UIViewController::presentViewController(std::shared_ptr<UIViewController> controller, bool animated,
                                             std::function<void()> completion) {
    // presenting_ stays set until a dismissal's posted block runs, so a controller still being
    // dismissed is refused here too.
    if (!controller || presented_ || controller->presenting_ != nullptr || controller.get() == this) {
        foundation::Trace::record("ViewController.presentRefused");
        return;
    }
    presented_ = std::move(controller);
    // Linked before the view is loaded, so viewDidLoad can already ask for the presenting
    // controller.
    presented_->presenting_ = this;
    const auto presentedView = presented_->view();
    foundation::Trace::record("ViewController.present:" + presented_->className());
    // The presented view covers the window the presenter is on, above everything there, so the
    // device's fingers and screen dumps reach it; a presenter off screen only keeps it.
    if (UIWindow* window = view_ != nullptr ? view_->window() : nullptr; window != nullptr && presentedView) {
        presentedView->setFrame(window->bounds());
        window->addSubview(presentedView);
    }
    if (completion) {
        foundation::RunLoop::main().post(std::move(completion));
    }
}

void UIViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    // If A presents B and B presents C, a call on B or on C dismisses C; once C is gone, a call on
    // B dismisses B.
    UIViewController* presenter = presented_ ? this : presenting_;
    // A second call before the posted block has run ends here, and its completion is dropped.
    if (presenter == nullptr || !presenter->presented_ || presenter->presented_->dismissing_) {
        return;
    }
    // This reference travels with the block and keeps the controller alive after the presenter has
    // let go of it.
    std::shared_ptr<UIViewController> dismissed = presenter->presented_;
    dismissed->dismissing_ = true;
    foundation::Trace::record("ViewController.dismiss:" + dismissed->className());
    // A presenter owned elsewhere is looked up again: it may be gone when the transition ends.
    std::weak_ptr<UIViewController> weakPresenter = presenter->weak_from_this();
    // A presenter not held by a shared pointer has an expired weak pointer from the start. The
    // flag tells it from one that has since been destroyed; such a presenter must outlive the
    // posted block.
    const bool presenterIsShared = !weakPresenter.expired();
    foundation::RunLoop::main().post(
        [presenter, weakPresenter, presenterIsShared, dismissed, completion = std::move(completion)] {
            const auto keptPresenter = weakPresenter.lock();
            if ((keptPresenter || !presenterIsShared) && presenter->presented_ == dismissed) {
                presenter->presented_.reset();
            }
            // Links and flag are reset before the completion runs, so the completion can present
            // the same controller again.
            dismissed->presenting_ = nullptr;
            dismissed->dismissing_ = false;
            dismissed->removeViewFromSuperview();
            if (completion) {
                completion();
            }
        });
}

// A view that is in a tree but not in a window is still removed, just without appearance calls.
void UIViewController::removeViewFromSuperview() {
    if (view_ == nullptr || view_->superview() == nullptr) {
        return;
    }
    const bool onScreen = view_->window() != nullptr;
    if (onScreen) {
        beginAppearanceTransition(false, false);
    }
    view_->removeFromSuperview();
    if (onScreen) {
        endAppearanceTransition();
    }
}

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
    appearanceTransition_ =
        isAppearing ? AppearanceTransition::Appearing : AppearanceTransition::Disappearing;
    // Kept so the matching did- call gets the same value.
    appearanceTransitionAnimated_ = animated;
    if (isAppearing) {
        viewWillAppear(animated);
    } else {
        viewWillDisappear(animated);
    }
    // Copied: a controller's appearance may add or drop children.
    const std::vector<std::shared_ptr<UIViewController>> children = children_;
    for (const auto& child : children) {
        // Children without a loaded view are passed over, not made to load one.
        if (view_ != nullptr && child->view_ != nullptr && child->view_->isDescendantOfView(view_.get())) {
            child->beginAppearanceTransition(isAppearing, animated);
        }
    }
}

void UIViewController::endAppearanceTransition() {
    // Reset before the callback, so a nested end does nothing and a new begin made inside the
    // callback is not wiped out.
    const AppearanceTransition transition = std::exchange(appearanceTransition_, AppearanceTransition::None);
    if (transition == AppearanceTransition::None) {
        return;
    }
    if (transition == AppearanceTransition::Appearing) {
        viewDidAppear(appearanceTransitionAnimated_);
    } else {
        viewDidDisappear(appearanceTransitionAnimated_);
    }
    const std::vector<std::shared_ptr<UIViewController>> children = children_;
    // No view check here: a child that was never told of a beginning returns at once, and one
    // whose view has left since still gets its end.
    for (const auto& child : children) {
        child->endAppearanceTransition();
    }
}

void UIViewController::addChildViewController(std::shared_ptr<UIViewController> child) {
    if (!child || child.get() == this) {
        return;
    }
    // A child has one parent at a time. Adding one already here moves it to the end: {a, b}
    // becomes {b, a}.
    child->removeFromParentViewController();
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void UIViewController::removeFromParentViewController() {
    if (parent_ == nullptr) {
        return;
    }
    UIViewController* parent = parent_;
    parent_ = nullptr;
    // This may drop the last reference to the controller, so parent_ is cleared first and no
    // member is used afterwards.
    std::erase_if(parent->children_, [this](const auto& child) { return child.get() == this; });
}

void UIViewController::loadView() {
    // Sets the field directly; view() adds the link to the owner.
    view_ = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
}

bool UIViewController::shouldAutorotateToInterfaceOrientation(int interfaceOrientation) {
    return interfaceOrientation == UIInterfaceOrientationPortrait;
}

unsigned UIViewController::supportedInterfaceOrientations() {
    // 26 is 2 + 8 + 16, portrait and both landscapes; the 4 for upside down is left out.
    return UIInterfaceOrientationMaskAllButUpsideDown;
}

bool UIViewController::shouldAutorotate() {
    return true;
}

bool UIViewController::prefersStatusBarHidden() {
    return false;
}

}  // namespace uikit
