#include "runtime/uikit/UIView.h"

#include <algorithm>

#include "runtime/foundation/Log.h"

namespace uikit {

UIView::UIView(CGRect frame) : frame_(frame) {}

UIView::~UIView() {
    // Subviews that others still hold must not point at a dead superview.
    for (const auto& subview : subviews_) {
        subview->superview_ = nullptr;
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

bool UIView::insertSubviewOnTop(std::shared_ptr<UIView> view) {
    if (view == nullptr) {
        return false;
    }
    // UIKit refuses this too: the tree would own itself and never end.
    if (isSelfOrAncestor(view.get())) {
        foundation::Log::line("UIView: a view can't be added to itself or to one of its subviews");
        return false;
    }
    if (view->superview_ != nullptr) {
        view->superview_->detachSubview(view.get());
    }
    view->superview_ = this;
    subviews_.push_back(std::move(view));
    return true;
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
