/*
 * Turns finger events and direct calls into recogniser states, and runs the recogniser's action
 * for each one that gets through. The pan methods track one finger: a down arms the pan, the first
 * move reports Began, later moves report Changed, and a lift reports Ended only if a move came
 * between.
 */
#include "runtime/uikit/UIGestureRecognizer.h"

#include "runtime/uikit/UIView.h"

namespace uikit {

void UIGestureRecognizer::recognize(UIGestureRecognizerState state) {
    if (view_ == nullptr || !enabled_ || view_->isHidden() || !view_->isUserInteractionEnabled()) {
        return;
    }
    state_ = state;
    // The action may remove the recogniser from its view.
    const auto keepView = view_->shared_from_this();
    const Action action = action_;
    action(*this);
    // Ended and Cancelled close a gesture, so the state returns to Possible once the action has
    // read it.
    if (state == UIGestureRecognizerState::Ended || state == UIGestureRecognizerState::Cancelled) {
        state_ = UIGestureRecognizerState::Possible;
    }
}

CGPoint UIPanGestureRecognizer::locationInView(const UIView* view) const {
    if (view == nullptr) {
        return location_;
    }
    // The view's own zero point in window coordinates: with it at (20, 64), a finger at (50, 100)
    // is at (30, 36) in the view.
    const CGPoint origin = view->convertPointToView(CGPoint{}, nullptr);
    return CGPoint{location_.x - origin.x, location_.y - origin.y};
}

void UIPanGestureRecognizer::fingerDown(CGPoint windowLocation) {
    location_ = windowLocation;
    fingerIsDown_ = true;
    panning_ = false;
}

void UIPanGestureRecognizer::fingerMoved(CGPoint windowLocation) {
    if (!fingerIsDown_) {
        return;
    }
    location_ = windowLocation;
    const bool began = !panning_;
    panning_ = true;
    recognize(began ? UIGestureRecognizerState::Began : UIGestureRecognizerState::Changed);
}

void UIPanGestureRecognizer::fingerUp(CGPoint windowLocation) {
    if (!fingerIsDown_) {
        return;
    }
    location_ = windowLocation;
    fingerIsDown_ = false;
    if (panning_) {
        panning_ = false;
        recognize(UIGestureRecognizerState::Ended);
    }
}

}  // namespace uikit
