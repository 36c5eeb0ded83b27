#pragma once

#include <memory>
#include <string>
#include <vector>

namespace uikit {

class UIAlertView;

class UIAlertViewDelegate {
public:
    virtual ~UIAlertViewDelegate() = default;
    virtual void alertViewDidDismissWithButtonIndex(UIAlertView& alertView, int buttonIndex) {}
};

// An alert as the device would show it. Every shown alert is recorded, in order, for tests to
// read and to dismiss with a button; the delegate is held weakly.
class UIAlertView : public std::enable_shared_from_this<UIAlertView> {
public:
    static std::shared_ptr<UIAlertView> create(std::string title, std::string message,
                                               std::weak_ptr<UIAlertViewDelegate> delegate,
                                               std::string cancelButtonTitle,
                                               std::vector<std::string> otherButtonTitles = {});

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    // The cancel button first (index 0), then the others.
    const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
    bool hasDelegate() const { return !delegate_.expired(); }
    bool isVisible() const { return visible_; }

    void show();
    // What a tap on the button does: the alert goes away, then the delegate hears of it.
    void dismissWithClickedButtonIndex(int buttonIndex);

    // Alerts shown since the last reset, still visible or not: a recent window (RecentRecord.h).
    static const std::vector<std::shared_ptr<UIAlertView>>& shownAlerts();
    static void resetForTesting();

private:
    UIAlertView() = default;

    std::string title_;
    std::string message_;
    std::vector<std::string> buttonTitles_;
    std::weak_ptr<UIAlertViewDelegate> delegate_;
    bool visible_ = false;
};

}  // namespace uikit
