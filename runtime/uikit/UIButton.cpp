#include "runtime/uikit/UIButton.h"

namespace uikit {

std::shared_ptr<UIImage> UIButton::imageForState(UIControlState state) const {
    const auto found = images_.find(state);
    return found == images_.end() ? nullptr : found->second;
}

void UIButton::sendTouchUpInside() {
    if (isHidden() || !isUserInteractionEnabled()) {
        return;
    }
    // An action may drop the last other reference to the button (closing its screen).
    const auto keepAlive = shared_from_this();
    const auto actions = actions_;
    for (const auto& action : actions) {
        action(*this);
    }
}

}  // namespace uikit
