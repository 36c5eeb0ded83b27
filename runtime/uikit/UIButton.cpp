#include "runtime/uikit/UIButton.h"

namespace uikit {

std::shared_ptr<UIImage> UIButton::imageForState(UIControlState state) const {
    const auto found = images_.find(state);
    return found == images_.end() ? nullptr : found->second;
}

std::shared_ptr<UIImage> UIButton::backgroundImageForState(UIControlState state) const {
    const auto found = backgroundImages_.find(state);
    return found == backgroundImages_.end() ? nullptr : found->second;
}

const std::string& UIButton::titleForState(UIControlState state) const {
    static const std::string none;
    auto found = titles_.find(state);
    if (found == titles_.end()) {
        found = titles_.find(UIControlState::Normal);
    }
    return found == titles_.end() ? none : found->second;
}

UIColor UIButton::titleColorForState(UIControlState state) const {
    auto found = titleColors_.find(state);
    if (found == titleColors_.end()) {
        found = titleColors_.find(UIControlState::Normal);
    }
    return found == titleColors_.end() ? UIColor::whiteColor() : found->second;
}

void UIButton::sendTouchUpInside() {
    if (isHidden() || !enabled_ || !isUserInteractionEnabled()) {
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
