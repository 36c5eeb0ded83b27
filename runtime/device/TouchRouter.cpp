#include "runtime/device/TouchRouter.h"

#include <cmath>

#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIGestureRecognizer.h"
#include "runtime/uikit/UIScrollView.h"
#include "runtime/uikit/UITableView.h"
#include "runtime/uikit/UITextField.h"
#include "runtime/uikit/UIWindow.h"

namespace uikit {

namespace {

// How far a finger may wander and still make a tap, as UIKit's tap recogniser allows.
constexpr double kTapSlop = 10;

}  // namespace

std::shared_ptr<UIView> TouchRouter::glView() {
    UIWindow* window = UIApplication::sharedApplication().keyWindow();
    std::shared_ptr<UIViewController> controller = window != nullptr ? window->rootViewController() : nullptr;
    return controller != nullptr && controller->isViewLoaded() ? controller->view() : nullptr;
}

std::shared_ptr<UIScrollView> TouchRouter::draggableScrollViewHolding(UIView& view) {
    for (UIView* link = &view; link != nullptr; link = link->superview()) {
        if (auto* scrollView = dynamic_cast<UIScrollView*>(link);
            scrollView != nullptr && scrollView->takesDrags()) {
            return std::static_pointer_cast<UIScrollView>(scrollView->shared_from_this());
        }
    }
    return nullptr;
}

bool TouchRouter::dragScrollView(Finger& finger, UIView* target, UITouchPhase phase, const UITouch& touch) {
    const auto scrollView = finger.scrollView.lock();
    if (!finger.scrolling) {
        // A finger that has gone past the slop drags; a lift far from where it began has moved
        // there, even when the moves between were not told.
        if (scrollView == nullptr || !finger.moved || phase == UITouchPhase::Cancelled ||
            phase == UITouchPhase::Began || !scrollView->takesDrags()) {
            return false;
        }
        finger.scrolling = true;
        scrollView->beginDragging();
        if (target != nullptr && target != scrollView.get()) {
            const UITouch local{touch.identifier,
                                target->convertRectFromView(CGRect{touch.location, {}}, nullptr).origin};
            target->deliverTouches(UITouchPhase::Cancelled, {local});
        }
    }
    if (scrollView == nullptr) {
        return true;
    }
    if (phase != UITouchPhase::Cancelled) {
        scrollView->dragFingerBy(
            CGPoint{touch.location.x - finger.began.x, touch.location.y - finger.began.y});
    }
    if (phase == UITouchPhase::Ended || phase == UITouchPhase::Cancelled) {
        scrollView->endDragging();
    }
    return true;
}

void TouchRouter::tellRecognizers(UIView& view, bool stayedPut) {
    // Buttons and fields keep their own taps: a recogniser above them doesn't take the finger
    // from them, as UIKit lets controls win over their superviews' recognisers.
    if (dynamic_cast<UIButton*>(&view) != nullptr || dynamic_cast<UITextField*>(&view) != nullptr) {
        return;
    }
    std::vector<std::shared_ptr<UIView>> chain;
    for (UIView* link = &view; link != nullptr; link = link->superview()) {
        chain.push_back(link->shared_from_this());
    }
    for (const auto& link : chain) {
        const auto recognizers = link->gestureRecognizers();
        for (const auto& recognizer : recognizers) {
            recognizer->fingerLifted(stayedPut);
        }
    }
}

void TouchRouter::selectTappedRow(UIView& view) {
    // The cell under the finger, or the cell that holds the view, selects its row in its table.
    for (UIView* link = &view; link != nullptr; link = link->superview()) {
        if (const auto* cell = dynamic_cast<const UITableViewCell*>(link)) {
            for (UIView* holder = cell->superview(); holder != nullptr; holder = holder->superview()) {
                if (auto* table = dynamic_cast<UITableView*>(holder)) {
                    table->selectRowOfCell(*cell);
                    return;
                }
            }
            return;
        }
    }
}

void TouchRouter::tellPans(UIView& view, UITouchPhase phase, CGPoint windowLocation) {
    // A pan follows the finger from wherever it began on its view or inside it, in window points.
    std::vector<std::shared_ptr<UIPanGestureRecognizer>> pans;
    for (UIView* link = &view; link != nullptr; link = link->superview()) {
        for (const auto& recognizer : link->gestureRecognizers()) {
            if (auto pan = std::dynamic_pointer_cast<UIPanGestureRecognizer>(recognizer)) {
                pans.push_back(std::move(pan));
            }
        }
    }
    for (const auto& pan : pans) {
        switch (phase) {
            case UITouchPhase::Began:
                pan->fingerDown(windowLocation);
                break;
            case UITouchPhase::Moved:
                pan->fingerMoved(windowLocation);
                break;
            case UITouchPhase::Ended:
            case UITouchPhase::Cancelled:
                pan->fingerUp(windowLocation);
                break;
        }
    }
}

TouchRouter::Outcome TouchRouter::deliver(UITouchPhase phase, const UITouch& touch) {
    std::shared_ptr<UIView> target;
    auto finger = fingers_.find(touch.identifier);
    if (phase == UITouchPhase::Began || finger == fingers_.end()) {
        UIWindow* window = UIApplication::sharedApplication().keyWindow();
        std::shared_ptr<UIView> hit = window != nullptr ? window->hitTest(touch.location) : nullptr;
        // The window itself is no target: what falls through every view is the game's.
        target = hit != nullptr && hit.get() != window ? hit : glView();
        if (target == nullptr) {
            return Outcome::NoView;
        }
        if (phase == UITouchPhase::Began) {
            fingers_[touch.identifier] =
                Finger{target, touch.location, false, draggableScrollViewHolding(*target)};
            finger = fingers_.find(touch.identifier);
        }
    } else {
        target = finger->second.view.lock();
    }

    const bool lifts = phase == UITouchPhase::Ended || phase == UITouchPhase::Cancelled;
    bool stayedPut = false;
    bool scrolling = false;
    if (finger != fingers_.end()) {
        const CGPoint began = finger->second.began;
        if (std::hypot(touch.location.x - began.x, touch.location.y - began.y) > kTapSlop) {
            finger->second.moved = true;
        }
        stayedPut = phase == UITouchPhase::Ended && !finger->second.moved;
        scrolling = dragScrollView(finger->second, target.get(), phase, touch);
        if (lifts) {
            fingers_.erase(finger);
        }
    }
    // The scroll view has the finger: what it began on hears no more of it, but a pan that
    // started with it is let go.
    if (scrolling) {
        if (lifts && target != nullptr) {
            tellPans(*target, phase, touch.location);
        }
        return Outcome::Delivered;
    }
    // The view went away while the finger was down: the finger ends on nothing.
    if (target == nullptr) {
        return Outcome::Delivered;
    }
    const UITouch local{touch.identifier,
                        target->convertRectFromView(CGRect{touch.location, {}}, nullptr).origin};
    target->deliverTouches(phase, {local});
    tellPans(*target, phase, touch.location);
    if (lifts) {
        tellRecognizers(*target, stayedPut);
        const bool control = dynamic_cast<UIButton*>(target.get()) != nullptr ||
                             dynamic_cast<UITextField*>(target.get()) != nullptr;
        if (stayedPut && !control) {
            selectTappedRow(*target);
        }
    }
    return Outcome::Delivered;
}

}  // namespace uikit
