#include "runtime/uikit/UIAlertView.h"

#include "runtime/foundation/RecentRecord.h"
#include "runtime/foundation/Trace.h"

namespace uikit {

namespace {

std::vector<std::shared_ptr<UIAlertView>>& shown() {
    static std::vector<std::shared_ptr<UIAlertView>> alerts;
    return alerts;
}

}  // namespace

std::shared_ptr<UIAlertView> UIAlertView::create(std::string title, std::string message,
                                                 std::weak_ptr<UIAlertViewDelegate> delegate,
                                                 std::string cancelButtonTitle,
                                                 std::vector<std::string> otherButtonTitles) {
    std::shared_ptr<UIAlertView> alert(new UIAlertView());
    alert->title_ = std::move(title);
    alert->message_ = std::move(message);
    alert->delegate_ = std::move(delegate);
    // An empty cancel title adds no button, which shifts the indexes: a lone other button has
    // index 1 beside a cancel button and index 0 without one.
    if (!cancelButtonTitle.empty()) {
        alert->buttonTitles_.push_back(std::move(cancelButtonTitle));
    }
    for (auto& other : otherButtonTitles) {
        alert->buttonTitles_.push_back(std::move(other));
    }
    return alert;
}

void UIAlertView::show() {
    visible_ = true;
    foundation::rememberRecent(shown(), shared_from_this());
    foundation::Trace::record("AlertView.show:" + message_);
}

void UIAlertView::dismissWithClickedButtonIndex(int buttonIndex) {
    if (!visible_) {
        return;
    }
    // Cleared before the delegate is called, so a second dismissal from the callback does nothing
    // and a show() from it leaves the alert visible.
    visible_ = false;
    if (const auto delegate = delegate_.lock()) {
        delegate->alertViewDidDismissWithButtonIndex(*this, buttonIndex);
    }
}

const std::vector<std::shared_ptr<UIAlertView>>& UIAlertView::shownAlerts() {
    return shown();
}

void UIAlertView::resetForTesting() {
    shown().clear();
}

}  // namespace uikit
