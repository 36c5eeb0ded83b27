#include "runtime/uikit/UIButton.h"

namespace uikit {

// Null when this state has no image of its own; unlike titles, images do not fall back to the
// normal state.
std::shared_ptr<UIImage> UIButton::imageForState(UIControlState state) const {
    const auto found = images_.find(state);
    return found == images_.end() ? nullptr : found->second;
}

std::shared_ptr<UIImage> UIButton::currentImage() const {
    const auto image = imageForState(currentState());
    return image ? image : imageForState(UIControlState::Normal);
}

std::shared_ptr<UIImage> UIButton::backgroundImageForState(UIControlState state) const {
    const auto found = backgroundImages_.find(state);
    return found == backgroundImages_.end() ? nullptr : found->second;
}

std::shared_ptr<UIImage> UIButton::currentBackgroundImage() const {
    const auto image = backgroundImageForState(currentState());
    return image ? image : backgroundImageForState(UIControlState::Normal);
}

const std::string& UIButton::titleForState(UIControlState state) const {
    // Static because the method returns a reference, which must outlive the call even when no
    // title is set.
    static const std::string none;
    auto found = titles_.find(state);
    if (found == titles_.end()) {
        // The fallback goes straight to Normal: HighlightedDisabled does not try Disabled first. A
        // title set to an empty string counts as set and stops the fallback.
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

void UIButton::addAction(UIControlEvents event, Action action) {
    // Sent to the same list as addTouchUpInsideAction, so both ways of adding keep one common
    // order.
    if (event == UIControlEvents::TouchUpInside) {
        addTouchUpInsideAction(std::move(action));
        return;
    }
    otherActions_[event].push_back(std::move(action));
}

void UIButton::sendActions(UIControlEvents event) {
    if (event == UIControlEvents::TouchUpInside) {
        sendTouchUpInside();
        return;
    }
    const auto found = otherActions_.find(event);
    if (found == otherActions_.end()) {
        return;
    }
    const auto keepAlive = shared_from_this();
    // Copied because an action may add another for the same event, which could reallocate the list
    // during the loop; the new one first runs at the next event.
    const auto actions = found->second;
    for (const auto& action : actions) {
        action(*this);
    }
}

void UIButton::touchesBegan(const std::vector<UITouch>& touches) {
    if (!enabled_) {
        return;
    }
    // Set before the actions run, so a touch-down action sees isTracking() as true.
    tracking_ = true;
    sendActions(UIControlEvents::TouchDown);
}

void UIButton::touchesEnded(const std::vector<UITouch>& touches) {
    if (!tracking_ || touches.empty()) {
        return;
    }
    tracking_ = false;
    // The button may have been disabled while the finger was down; it then only lets go.
    if (!enabled_) {
        return;
    }
    sendActions(pointInside(touches.front().location) ? UIControlEvents::TouchUpInside
                                                      : UIControlEvents::TouchUpOutside);
}

// No event is sent, and a later touchesEnded does nothing until a new touch begins.
void UIButton::touchesCancelled(const std::vector<UITouch>& touches) {
    tracking_ = false;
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
