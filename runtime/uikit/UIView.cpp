/*
 * Keeps the tree of views and finds the view a finger lands on. Adding and removing go through
 * insertSubview and detachSubview, which change the owning list and the child's back pointer
 * together so that the two agree. Coordinate conversion, window lookup and the cycle check climb
 * the back pointers; hit testing, tag search and the end of editing go down the list. Frame and
 * alpha changes are reported to the animation record before they are stored.
 */
#include "runtime/uikit/UIView.h"

#include <algorithm>

#include "runtime/foundation/Log.h"
#include "runtime/uikit/UIGestureRecognizer.h"
#include "runtime/uikit/UIViewAnimation.h"
#include "runtime/uikit/UIViewController.h"
#include "runtime/uikit/UIWindow.h"

namespace uikit {

UIView::UIView(CGRect frame) : frame_(frame) {}

UIView::~UIView() {
    // Subviews that others still hold must not point at a dead superview.
    for (const auto& subview : subviews_) {
        subview->superview_ = nullptr;
    }
    for (const auto& recognizer : gestureRecognizers_) {
        // Recognizers are shared too: one that outlives the view must lose its pointer to it.
        recognizer->setView(nullptr);
    }
}

bool UIView::isSelfOrAncestor(const UIView* view) const {
    for (const UIView* ancestor = this; ancestor != nullptr; ancestor = ancestor->superview_) {
        if (ancestor == view) {
            return true;
        }
    }
    return false;
}

bool UIView::isDescendantOfView(const UIView* view) const {
    return view != nullptr && isSelfOrAncestor(view);
}

bool UIView::insertSubviewOnTop(std::shared_ptr<UIView> view) {
    return insertSubview(std::move(view), subviews_.size(), true);
}

bool UIView::insertSubview(std::shared_ptr<UIView> view, std::size_t index, bool appears) {
    if (view == nullptr) {
        return false;
    }
    // UIKit refuses this too: the tree would own itself and never end.
    if (isSelfOrAncestor(view.get())) {
        foundation::Log::line("UIView: a view can't be added to itself or to one of its subviews");
        return false;
    }
    // A controller's view joining a window's tree makes the controller appear, as UIKit tells
    // a child controller whose view its parent puts on screen.
    UIViewController* appearing =
        appears && window() != nullptr && view->window() == nullptr ? view->owningViewController_ : nullptr;
    // The argument is moved into the list below; this copy keeps the view alive through
    // endAppearanceTransition, even if that call takes it out of the tree again.
    const auto keepAlive = view;
    // The transition begins while the view is still outside the window and ends once it is in the
    // tree.
    if (appearing != nullptr) {
        appearing->beginAppearanceTransition(true, false);
    }
    if (view->superview_ != nullptr) {
        view->superview_->detachSubview(view.get());
    }
    view->superview_ = this;
    // The index is clamped after the detach, which may have shortened this very list: with three
    // subviews, adding the first again asks for index 3, finds two left and goes to 2, the top.
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                     std::move(view));
    if (appearing != nullptr) {
        appearing->endAppearanceTransition();
    }
    return true;
}

void UIView::insertSubviewAtIndex(std::shared_ptr<UIView> view, std::size_t index) {
    // Taken before the move empties the pointer; didAddSubview then runs only for a view that was
    // really inserted.
    UIView* added = view.get();
    if (insertSubview(std::move(view), index, true)) {
        didAddSubview(added);
    }
}

void UIView::setFrame(CGRect frame) {
    // Compared before frame_ is overwritten; the layout comes last so that layoutSubviews reads
    // the new size.
    const bool resized = frame.size != frame_.size;
    UIViewAnimation::noteFrameChange(*this, frame_, frame);
    frame_ = frame;
    if (resized) {
        layoutSubviews();
    }
}

void UIView::setCenter(CGPoint center) {
    // Goes through the virtual setFrame, so overrides and the animation record see the move. A 40
    // by 20 view centred on 100,50 gets its origin at 80,40.
    setFrame(
        CGRect{CGPoint{center.x - frame_.size.width / 2, center.y - frame_.size.height / 2}, frame_.size});
}

void UIView::setAlpha(double alpha) {
    UIViewAnimation::noteAlphaChange(*this, alpha_, alpha);
    alpha_ = alpha;
}

std::shared_ptr<UIView> UIView::viewWithTag(int tag) {
    // Tags start at 0, so a search for 0 stops at this view unless it was given another tag.
    if (tag_ == tag) {
        return shared_from_this();
    }
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

// Adds up each frame's origin less its own scroll offset, leaving out the root's. A view at 10,50
// inside a scroll view at 0,100 scrolled down by 30 gives 10,50 plus 0,70, so 10,120.
CGPoint UIView::originInRoot() const {
    CGPoint origin;
    for (const UIView* view = this; view->superview_ != nullptr; view = view->superview_) {
        origin.x += view->frame_.origin.x - view->boundsOrigin_.x;
        origin.y += view->frame_.origin.y - view->boundsOrigin_.y;
    }
    return origin;
}

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const {
    // The point passes through the root's coordinates: 5,5 in a view whose origin is 10,120 lies
    // at 15,125 there, and at 15,25 in a view whose origin is 0,100.
    const CGPoint from = originInRoot();
    const CGPoint to = view == nullptr ? CGPoint{} : view->originInRoot();
    return CGPoint{point.x + from.x - to.x, point.y + from.y - to.y};
}

CGRect UIView::convertRectFromView(CGRect rect, const UIView* view) const {
    const CGPoint from = view == nullptr ? CGPoint{} : view->originInRoot();
    const CGPoint to = originInRoot();
    // Only offsets are applied, so the size carries over unchanged.
    return CGRect{CGPoint{rect.origin.x + from.x - to.x, rect.origin.y + from.y - to.y}, rect.size};
}

UIWindow* UIView::window() const {
    const UIView* root = this;
    while (root->superview_ != nullptr) {
        root = root->superview_;
    }
    // The cast gives null when the root is an ordinary view, which means the tree hangs in no
    // window.
    return dynamic_cast<UIWindow*>(const_cast<UIView*>(root));
}

bool UIView::endEditing(bool force) {
    bool ended = false;
    // Ending an edit may run code that changes the subviews, so the loop walks a copy.
    const auto subviews = subviews_;
    for (const auto& subview : subviews) {
        // The call stands before the ||, so later subviews are asked even after one has ended.
        ended = subview->endEditing(force) || ended;
    }
    return ended;
}

void UIView::addGestureRecognizer(std::shared_ptr<UIGestureRecognizer> recognizer) {
    if (!recognizer || recognizer->view() == this) {
        return;
    }
    // A recognizer serves one view at a time. The old view clears the pointer as it lets go, so
    // the new one must be set afterwards.
    if (UIView* old = recognizer->view()) {
        old->removeGestureRecognizer(recognizer.get());
    }
    recognizer->setView(this);
    gestureRecognizers_.push_back(std::move(recognizer));
}

void UIView::removeGestureRecognizer(const UIGestureRecognizer* recognizer) {
    std::erase_if(gestureRecognizers_, [recognizer](const auto& held) {
        if (held.get() != recognizer) {
            return false;
        }
        // Cleared while the list still holds the recognizer, since erasing may destroy it.
        held->setView(nullptr);
        return true;
    });
}

void UIView::addSubview(std::shared_ptr<UIView> view) {
    UIView* added = view.get();
    if (insertSubviewOnTop(std::move(view))) {
        didAddSubview(added);
    }
}

void UIView::detachSubview(UIView* view) {
    auto found =
        std::find_if(subviews_.begin(), subviews_.end(),
                     [view](const std::shared_ptr<UIView>& subview) { return subview.get() == view; });
    if (found != subviews_.end()) {
        // Cleared before the erase, which may drop the last reference to the view.
        view->superview_ = nullptr;
        subviews_.erase(found);
    }
}

void UIView::removeFromSuperview() {
    if (superview_ == nullptr) {
        return;
    }
    // The superview may hold the last reference: keep this view alive until the call ends.
    std::shared_ptr<UIView> keepAlive = weak_from_this().lock();
    superview_->detachSubview(this);
}

bool UIView::pointInside(CGPoint point) const {
    // The bounds start at the scroll offset, so the point must already include it: a view 100 high
    // scrolled by 30 covers y from 30 to 130.
    return CGRectContainsPoint(bounds(), point);
}

bool UIView::takesTouches() const {
    // UIKit's threshold: a view this transparent is treated as not there.
    constexpr double kInvisibleAlpha = 0.01;
    return !hidden_ && userInteractionEnabled_ && alpha_ >= kInvisibleAlpha;
}

std::shared_ptr<UIView> UIView::hitTest(CGPoint point) {
    if (!takesTouches() || !pointInside(point)) {
        return nullptr;
    }
    for (auto subview = subviews_.rbegin(); subview != subviews_.rend(); ++subview) {
        const CGPoint origin = (*subview)->frame_.origin;
        const CGPoint scrolled = (*subview)->boundsOrigin_;
        // Moves the point into the subview's coordinates: with the subview at 0,100 and scrolled
        // by 30, 5,120 becomes 5,50.
        if (auto hit = (*subview)->hitTest(
                CGPoint{point.x - origin.x + scrolled.x, point.y - origin.y + scrolled.y})) {
            return hit;
        }
    }
    // No subview took the point, so it falls to this view, which must be owned by a shared_ptr for
    // shared_from_this to work.
    return shared_from_this();
}

// Narrows the touches to one finger. If 7 and 9 begin together, 7 is adopted and 9 dropped, and
// later moves of 9 are filtered out. Once 7 ends or is cancelled, the next finger to begin is
// adopted.
std::vector<UITouch> UIView::touchesOfTrackedFinger(UITouchPhase phase, const std::vector<UITouch>& touches) {
    if (phase == UITouchPhase::Began && !trackedTouch_ && !touches.empty()) {
        trackedTouch_ = touches.front().identifier;
        return {touches.front()};
    }
    std::vector<UITouch> tracked;
    for (const UITouch& touch : touches) {
        if (trackedTouch_ && touch.identifier == *trackedTouch_) {
            tracked.push_back(touch);
        }
    }
    if (phase == UITouchPhase::Began) {
        // A second finger while the first is down goes nowhere.
        tracked.clear();
    }
    if (!tracked.empty() && (phase == UITouchPhase::Ended || phase == UITouchPhase::Cancelled)) {
        // Forgotten only after the touch was collected, so the ending itself is still returned.
        trackedTouch_.reset();
    }
    return tracked;
}

void UIView::deliverTouches(UITouchPhase phase, std::vector<UITouch> touches) {
    // The finger is followed even when the view ignores it, so that the next gesture starts clean.
    if (!multipleTouchEnabled_) {
        touches = touchesOfTrackedFinger(phase, touches);
    }
    if (touches.empty() || hidden_ || !userInteractionEnabled_) {
        return;
    }
    switch (phase) {
        case UITouchPhase::Began:
            touchesBegan(touches);
            break;
        case UITouchPhase::Moved:
            touchesMoved(touches);
            break;
        case UITouchPhase::Ended:
            touchesEnded(touches);
            break;
        case UITouchPhase::Cancelled:
            touchesCancelled(touches);
            break;
    }
}

}  // namespace uikit
