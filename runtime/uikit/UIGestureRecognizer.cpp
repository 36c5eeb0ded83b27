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
    if (state == UIGestureRecognizerState::Ended || state == UIGestureRecognizerState::Cancelled) {
        state_ = UIGestureRecognizerState::Possible;
    }
}

}  // namespace uikit
