/*
 * Keeps a stack of screens and shows the top one's view beneath a navigation bar. The stack shares
 * ownership of its controllers, while each controller holds a plain pointer back to the container,
 * which has to be set and cleared along with its place in the stack. Pushing and popping work
 * before the view is loaded, when only the stack changes; loadView then places whichever screen is
 * on top. Appearance calls are passed on to the top screen.
 */
#include "runtime/uikit/UINavigationController.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "runtime/foundation/Trace.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIScreen.h"

namespace uikit {

namespace {

constexpr double kBarHeight = 44;

// Systems before iOS 7 know no extended layout: every screen starts below the bar there.
bool systemExtendsLayoutUnderBars() {
    // Compared as a number because text order would put "10.0" before "7.0". from_chars stops at
    // the first dot, so "6.1" gives 6; a version that starts with no digit gives an error and
    // counts as an older system.
    const std::string& version = UIDevice::currentDevice().systemVersion();
    int major = 0;
    const auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), major);
    return error == std::errc() && major >= 7;
}

}  // namespace

// The bar stores no item: it looks up the controller owning its superview each time, so the answer
// follows pushes and pops. Null when the bar is in no navigation controller's view or the stack is
// empty.
const UINavigationItem* UINavigationBar::topItem() const {
    const auto* controller = superview() != nullptr
                                 ? dynamic_cast<UINavigationController*>(superview()->owningViewController())
                                 : nullptr;
    const auto top = controller != nullptr ? controller->topViewController() : nullptr;
    return top != nullptr ? &top->navigationItem() : nullptr;
}

UINavigationController::UINavigationController(std::shared_ptr<UIViewController> rootViewController) {
    if (rootViewController) {
        rootViewController->navigationController_ = this;
        stack_.push_back(std::move(rootViewController));
    }
}

UINavigationController::~UINavigationController() {
    // Others may still share these controllers after the container is gone, so their back pointers
    // are cleared.
    for (const auto& controller : stack_) {
        controller->navigationController_ = nullptr;
    }
}

void UINavigationController::loadView() {
    UIViewController::loadView();
    // The bar has to exist before showContent, since contentFrame asks it whether it is
    // translucent.
    navigationBar_ =
        std::make_shared<UINavigationBar>(CGRectMake(0, 0, view()->frame().size.width, kBarHeight));
    view()->addSubview(navigationBar_);
    if (const auto top = topViewController()) {
        showContent(*top);
    }
}

CGRect UINavigationController::contentFrame(const UIViewController& controller) {
    const CGRect bounds = view()->bounds();
    // The screen reaches under the bar only if the system, the bar and the screen's own top edge
    // all allow it. In a 320 by 480 view that gives a top of 0 and height 480, otherwise 44 and
    // 436. A view shorter than the bar gets height 0, not a negative one.
    const bool underBar = systemExtendsLayoutUnderBars() && navigationBar_ != nullptr &&
                          navigationBar_->isTranslucent() &&
                          (controller.edgesForExtendedLayout() & UIRectEdgeTop) != 0;
    const double top = underBar ? 0 : kBarHeight;
    return CGRectMake(0, top, bounds.size.width, std::max(0.0, bounds.size.height - top));
}

void UINavigationController::showContent(UIViewController& controller) {
    // Loaded first: the screen may choose its edges in viewDidLoad. The bar stays on top, for its
    // buttons, also over a screen that reaches under it.
    const auto content = controller.view();
    content->setFrame(contentFrame(controller));
    view()->insertSubviewAtIndex(content, 0);
}

std::shared_ptr<UINavigationBar> UINavigationController::navigationBar() {
    // Called only to load the view, which creates the bar; without it the first caller could get
    // null.
    view();
    return navigationBar_;
}

bool UINavigationController::showsSystemBackButton() const {
    // The root has nothing to go back to. The size test also guards back() against an empty stack.
    return stack_.size() > 1 && !stack_.back()->navigationItem_.hidesBackButton;
}

void UINavigationController::pushViewController(std::shared_ptr<UIViewController> controller, bool animated) {
    // A controller has one back pointer and so can sit in one stack, once; a null controller or
    // one already in a stack is ignored.
    if (!controller || controller->navigationController_ != nullptr) {
        return;
    }
    controller->navigationController_ = this;
    foundation::Trace::record("Navigation.push:" + controller->className());
    // Taken before the push, after which topViewController() would return the new screen.
    const auto previous = topViewController();
    stack_.push_back(controller);
    if (isViewLoaded()) {
        if (previous) {
            previous->removeViewFromSuperview();
        }
        showContent(*controller);
    }
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
    // The root is never popped, so a screen is left to show and back() stays valid below.
    if (stack_.size() < 2) {
        return nullptr;
    }
    // This copy keeps the screen alive once the stack lets go of it, and hands it to the caller.
    std::shared_ptr<UIViewController> popped = stack_.back();
    stack_.pop_back();
    popped->navigationController_ = nullptr;
    foundation::Trace::record("Navigation.pop:" + popped->className());
    if (isViewLoaded()) {
        popped->removeViewFromSuperview();
        showContent(*stack_.back());
    }
    return popped;
}

// Begins the transition that viewDidAppear ends. The isViewLoaded() test comes first so that
// asking for the superview does not itself load the screen's view.
void UINavigationController::viewWillAppear(bool animated) {
    if (const auto top = topViewController()) {
        // The bar may have changed since the screen was placed (a container styles it in
        // viewDidLoad, after its root was put in).
        if (top->isViewLoaded() && top->view()->superview() == view().get()) {
            top->view()->setFrame(contentFrame(*top));
        }
        top->beginAppearanceTransition(true, animated);
    }
}

void UINavigationController::viewDidAppear(bool animated) {
    if (const auto top = topViewController()) {
        top->endAppearanceTransition();
    }
}

void UINavigationController::viewWillDisappear(bool animated) {
    if (const auto top = topViewController()) {
        top->beginAppearanceTransition(false, animated);
    }
}

void UINavigationController::viewDidDisappear(bool animated) {
    if (const auto top = topViewController()) {
        top->endAppearanceTransition();
    }
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

}  // namespace uikit
