#pragma once

#include <memory>
#include <string>

#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIImageView.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UITextView.h"
#include "runtime/uikit/UIView.h"
#include "runtime/uikit/UIViewController.h"
#include "runtime/uikit/UIWindow.h"

// The announcement that comes with a pass check: a 308 × 239 panel laid straight into the key
// window, over the game: a title bar with its heading and a close button, then the title, the
// text (scrolling, read-only) and an OK button. While shown it owns itself; closing tells the
// layer and brings the platform's floating button back.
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

    std::shared_ptr<uikit::UIView> panelView() const { return panel_; }
    std::shared_ptr<uikit::UIImageView> titleBar() const { return titleBar_; }
    std::shared_ptr<uikit::UILabel> heading() const { return heading_; }
    std::shared_ptr<uikit::UIButton> closeButton() const { return closeButton_; }
    std::shared_ptr<uikit::UIImageView> separator() const { return separator_; }
    std::shared_ptr<uikit::UIImageView> body() const { return body_; }
    std::shared_ptr<uikit::UILabel> titleLabel() const { return announcementTitleLabel_; }
    std::shared_ptr<uikit::UIImageView> textBackground() const { return textBackground_; }
    std::shared_ptr<uikit::UITextView> textView() const { return announcementContentTextView_; }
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
    std::shared_ptr<uikit::UIView> panel_;
    std::shared_ptr<uikit::UIImageView> titleBar_;
    std::shared_ptr<uikit::UILabel> heading_;
    std::shared_ptr<uikit::UIButton> closeButton_;
    std::shared_ptr<uikit::UIImageView> separator_;
    std::shared_ptr<uikit::UIImageView> body_;
    std::shared_ptr<uikit::UILabel> announcementTitleLabel_;
    std::shared_ptr<uikit::UIImageView> textBackground_;
    std::shared_ptr<uikit::UITextView> announcementContentTextView_;
    std::shared_ptr<uikit::UIButton> okButton_;
};
