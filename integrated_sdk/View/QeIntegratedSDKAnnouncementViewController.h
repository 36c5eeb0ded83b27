#pragma once

#include <memory>
#include <string>

#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIView.h"
#include "runtime/uikit/UIViewController.h"
#include "runtime/uikit/UIWindow.h"

// The announcement that comes with a pass check: a 308 × 239 panel laid straight into the key
// window, over the game, with the title, the text and two buttons that close it. While shown it
// owns itself; closing tells the layer and brings the platform's floating button back.
class QeIntegratedSDKAnnouncementViewController : public uikit::UIViewController {
public:
    // Builds the panel with its texts and lays its view on top of the window.
    static std::shared_ptr<QeIntegratedSDKAnnouncementViewController> showInWindow(
        uikit::UIWindow& window, const std::string& title, const std::string& content);

    std::string className() const override { return "QeIntegratedSDKAnnouncementViewController"; }
    void setAnnouncementTitle(std::string title) { announcementTitle_ = std::move(title); }
    void setAnnouncementContent(std::string content) { announcementContent_ = std::move(content); }
    const std::string& announcementTitle() const { return announcementTitle_; }
    const std::string& announcementContent() const { return announcementContent_; }

    void viewDidLoad() override;
    // Puts the title and the content into their views.
    void viewWillAppear(bool animated);
    void onButtonClicked();
    void closeAnnounceView();

    // What the views show, for the device's record.
    const std::string& shownTitle() const { return shownTitle_; }
    const std::string& shownContent() const { return shownContent_; }
    std::shared_ptr<uikit::UIView> panelView() const { return panel_; }
    std::shared_ptr<uikit::UIView> titleBar() const { return titleBar_; }
    std::shared_ptr<uikit::UIButton> closeButton() const { return closeButton_; }
    std::shared_ptr<uikit::UIView> separator() const { return separator_; }
    std::shared_ptr<uikit::UIView> body() const { return body_; }
    std::shared_ptr<uikit::UIView> titleLabel() const { return titleLabel_; }
    std::shared_ptr<uikit::UIView> textBackground() const { return textBackground_; }
    std::shared_ptr<uikit::UIView> textView() const { return textView_; }
    std::shared_ptr<uikit::UIButton> okButton() const { return okButton_; }
    bool isShown() const;
    // Drops every shown panel without closing it (tests).
    static void resetForTesting();

    static constexpr double panelWidth = 308;
    static constexpr double panelHeight = 239;

protected:
    void loadView() override;

private:
    std::string announcementTitle_;
    std::string announcementContent_;
    std::string shownTitle_;
    std::string shownContent_;
    std::shared_ptr<uikit::UIView> panel_;
    std::shared_ptr<uikit::UIView> titleBar_;
    std::shared_ptr<uikit::UIButton> closeButton_;
    std::shared_ptr<uikit::UIView> separator_;
    std::shared_ptr<uikit::UIView> body_;
    std::shared_ptr<uikit::UIView> titleLabel_;
    std::shared_ptr<uikit::UIView> textBackground_;
    std::shared_ptr<uikit::UIView> textView_;
    std::shared_ptr<uikit::UIButton> okButton_;
};
