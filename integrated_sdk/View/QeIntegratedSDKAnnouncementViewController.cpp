/*
 * Builds an announcement panel out of code-made views, lays it into a window and tears it down
 * when either of its buttons is tapped. showInWindow stores the texts first, then asks for the
 * view, which sets off loadView and viewDidLoad, and only then fills the labels. From there a
 * file-local list of shown panels holds the owning reference, and isShown, closeAnnounceView and
 * resetForTesting all work from that list. Both buttons lead to closeAnnounceView, which takes the
 * panel out of the list before it tells anyone else.
 */
#include "integrated_sdk/View/QeIntegratedSDKAnnouncementViewController.h"

#include <algorithm>
#include <numbers>
#include <vector>

#include "integrated_sdk/Model/QeIntegratedSDKNotifications.h"
#include "integrated_sdk/QeIntegratedSDK.h"
#include "integrated_sdk/Util/QeUtil.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIInterfaceOrientation.h"
#include "runtime/uikit/UIScreen.h"

using uikit::CGRectMake;
using uikit::UIButton;
using uikit::UIControlState;
using uikit::UIImageView;
using uikit::UILabel;
using uikit::UITextView;
using uikit::UIView;

namespace {

// With all four margins and both dimensions flexible, a change in the superview's size is shared
// between the view's size and the space around it.
constexpr unsigned kFlexibleEverywhere =
    uikit::UIViewAutoresizingFlexibleLeftMargin | uikit::UIViewAutoresizingFlexibleWidth |
    uikit::UIViewAutoresizingFlexibleRightMargin | uikit::UIViewAutoresizingFlexibleTopMargin |
    uikit::UIViewAutoresizingFlexibleHeight | uikit::UIViewAutoresizingFlexibleBottomMargin;

// One of the layer's images, stretched with the same cap across and down; nothing when the
// bundle lacks it.
std::shared_ptr<uikit::UIImage> stretched(const std::string& name, int cap) {
    const std::shared_ptr<uikit::UIImage> image = QeUtil::locaImageByName(name);
    // The cap keeps that many points at the left and top edges unstretched, so corners stay sharp
    // at any size. A missing image gives null, and the image view is then built without a picture
    // but keeps its frame and its subviews.
    return image ? image->stretchableImageWithLeftCapWidth(cap, cap) : nullptr;
}

// Angle in radians that turns an upright view to match the status bar. Portrait and any unlisted
// value give 0, meaning no turn.
double rotationForStatusBar(int orientation) {
    switch (orientation) {
        case uikit::UIInterfaceOrientationPortraitUpsideDown:
            return std::numbers::pi;
        case uikit::UIInterfaceOrientationLandscapeLeft:
            return std::numbers::pi / 2;
        case uikit::UIInterfaceOrientationLandscapeRight:
            return -std::numbers::pi / 2;
        default:
            return 0;
    }
}

// The shown panels: a panel owns itself while it is shown, and nothing else keeps it. Held
// here rather than in the panel, so that the process can still let them go.
std::vector<std::shared_ptr<QeIntegratedSDKAnnouncementViewController>>& shownPanels() {
    static std::vector<std::shared_ptr<QeIntegratedSDKAnnouncementViewController>> panels;
    return panels;
}

}  // namespace

// Compares addresses within the list, so the answer turns false as soon as closing erases the
// entry, before observers are notified.
bool QeIntegratedSDKAnnouncementViewController::isShown() const {
    for (const auto& panel : shownPanels()) {
        if (panel.get() == this) {
            return true;
        }
    }
    return false;
}

void QeIntegratedSDKAnnouncementViewController::resetForTesting() {
    // The list is emptied before any view is removed, while the local copy keeps the panels alive
    // through the loop. The clear is needed because a moved-from vector has no guaranteed
    // contents. No notification is posted here.
    const auto panels = std::move(shownPanels());
    shownPanels().clear();
    for (const auto& panel : panels) {
        panel->view()->removeFromSuperview();
    }
}

std::shared_ptr<QeIntegratedSDKAnnouncementViewController>
QeIntegratedSDKAnnouncementViewController::showInWindow(uikit::UIWindow& window, const std::string& title,
                                                        const std::string& content) {
    // The panel must be owned by a shared_ptr before its view loads, since viewDidLoad calls
    // shared_from_this.
    auto panel = std::make_shared<QeIntegratedSDKAnnouncementViewController>();
    panel->setAnnouncementTitle(title);
    panel->setAnnouncementContent(content);
    const std::shared_ptr<UIView> view = panel->view();
    // Laid into the window rather than presented, the view gets no appearance call from UIKit:
    // the texts are put in here, or the panel would show empty.
    panel->viewWillAppear(false);
    // Index 3005 of the window is past its last subview: the top.
    window.addSubview(view);
    shownPanels().push_back(panel);
    return panel;
}

void QeIntegratedSDKAnnouncementViewController::loadView() {
    // Without a key window the view takes the screen's size, so the centring in viewDidLoad still
    // has real bounds to work with.
    uikit::UIWindow* window = uikit::UIApplication::sharedApplication().keyWindow();
    setView(std::make_shared<UIView>(window != nullptr ? window->bounds()
                                                       : uikit::UIScreen::mainScreen().bounds()));
}

void QeIntegratedSDKAnnouncementViewController::viewDidLoad() {
    const std::shared_ptr<UIView> root = view();
    root->setBackgroundColor(uikit::UIColor::clearColor());
    root->setAutoresizingMask(kFlexibleEverywhere);
    const double rootWidth = root->bounds().size.width;
    const double rootHeight = root->bounds().size.height;

    // Centred in the root: in a 320 × 480 root the origin is (6, 120.5).
    panel_ = std::make_shared<UIView>(
        CGRectMake((rootWidth - panelWidth) / 2, (rootHeight - panelHeight) / 2, panelWidth, panelHeight));
    // The body ends at 32 + 210 = 242 while the panel is 239 high, so clipping cuts off its last 3
    // points.
    panel_->setClipsToBounds(true);
    root->addSubview(panel_);

    titleBar_ = std::make_shared<UIImageView>(stretched("post_title", 15), CGRectMake(0, 0, panelWidth, 32));
    // Image views ignore touches by default, and so do their subviews. The close button needs
    // this, as the body needs it for OK and the text background for scrolling.
    titleBar_->setUserInteractionEnabled(true);
    panel_->addSubview(titleBar_);
    const double barWidth = titleBar_->bounds().size.width;
    heading_ = std::make_shared<UILabel>(CGRectMake(10, 8, barWidth - 20, 22));
    heading_->setText("公  告");
    heading_->setTextAlignment(uikit::NSTextAlignment::Center);
    heading_->setTextColor(uikit::UIColor::whiteColor());
    titleBar_->addSubview(heading_);

    // The panel owns its buttons and they own this action, so a strong capture would form a cycle
    // and the panel would never be freed. Locking also keeps the panel alive for the length of the
    // tap.
    std::weak_ptr<QeIntegratedSDKAnnouncementViewController> weak =
        std::static_pointer_cast<QeIntegratedSDKAnnouncementViewController>(shared_from_this());
    const auto tapped = [weak](UIButton&) {
        if (const auto panel = weak.lock()) {
            panel->onButtonClicked();
        }
    };
    closeButton_ = std::make_shared<UIButton>(CGRectMake(barWidth - 70, 5, 60, 30));
    // The left inset of 30 confines the image to the right half of the 60-point button, leaving a
    // touch area wider than the picture.
    closeButton_->setImageEdgeInsets(uikit::UIEdgeInsets{0, 30, 0, 0});
    closeButton_->setImage(QeUtil::locaImageByName("close_btn_n"), UIControlState::Normal);
    closeButton_->setImage(QeUtil::locaImageByName("close_btn_p"), UIControlState::Highlighted);
    closeButton_->addTouchUpInsideAction(tapped);
    titleBar_->addSubview(closeButton_);

    // The body goes below the separator, so the 2-point line shows over the body's top edge.
    body_ = std::make_shared<UIImageView>(stretched("post_bg", 15), CGRectMake(0, 32, panelWidth, 210));
    body_->setUserInteractionEnabled(true);
    panel_->addSubview(body_);
    const std::shared_ptr<uikit::UIImage> line = QeUtil::locaImageByName("line");
    // The side caps of 117 leave 308 - 234 = 74 points in the middle to fill, and the caps of 1
    // above and below cover the full 2-point height.
    separator_ = std::make_shared<UIImageView>(
        line ? line->resizableImageWithCapInsets(uikit::UIEdgeInsets{1, 117, 1, 117}) : nullptr,
        CGRectMake(0, 32, panelWidth, 2));
    panel_->addSubview(separator_);

    const double bodyWidth = body_->bounds().size.width;

    announcementTitleLabel_ = std::make_shared<UILabel>(CGRectMake(5, 3, bodyWidth - 10, 22));
    announcementTitleLabel_->setFont(uikit::UIFont::systemFontOfSize(12));
    announcementTitleLabel_->setTextColor(uikit::UIColor{253 / 255.0, 119 / 255.0, 116 / 255.0, 1});
    announcementTitleLabel_->setTextAlignment(uikit::NSTextAlignment::Center);
    body_->addSubview(announcementTitleLabel_);

    textBackground_ = std::make_shared<UIImageView>(stretched("post_contant_bg", 10),
                                                    CGRectMake((bodyWidth - 280) / 2, 27, 280, 130));
    textBackground_->setUserInteractionEnabled(true);
    body_->addSubview(textBackground_);
    const uikit::CGSize textArea = textBackground_->bounds().size;
    announcementContentTextView_ =
        std::make_shared<UITextView>(CGRectMake(5, 2, textArea.width - 10, textArea.height - 4));
    announcementContentTextView_->setBackgroundColor(uikit::UIColor::clearColor());
    announcementContentTextView_->setTextColor(uikit::UIColor{162 / 255.0, 126 / 255.0, 126 / 255.0, 1});
    announcementContentTextView_->setFont(uikit::UIFont::systemFontOfSize(12));
    announcementContentTextView_->setEditable(false);
    textBackground_->addSubview(announcementContentTextView_);

    const uikit::CGRect textFrame = textBackground_->frame();
    // Placed from the text background's frame: it ends at 27 + 130 = 157, so the button starts at
    // 165, with x at (308 - 80) / 2 = 114.
    okButton_ = std::make_shared<UIButton>(
        CGRectMake((bodyWidth - 80) / 2, textFrame.origin.y + textFrame.size.height + 8, 80, 28));
    okButton_->setBackgroundImage(QeUtil::locaImageByName("ok_btn_n"), UIControlState::Normal);
    okButton_->setBackgroundImage(QeUtil::locaImageByName("ok_btn_p"), UIControlState::Highlighted);
    okButton_->addTouchUpInsideAction(tapped);
    body_->addSubview(okButton_);

    // Before iOS 8 the window does not turn with the interface: the panel turns itself to the
    // status bar, keeping the frame it was laid out in.
    if (PublicKit::systemVersionBelow(8)) {
        root->setTransformAngle(
            rotationForStatusBar(uikit::UIApplication::sharedApplication().statusBarOrientation()));
    }
}

// Needs the view loaded, as the labels exist only after viewDidLoad. The text setters just store
// strings, so new texts on a shown panel appear only after another call to this.
void QeIntegratedSDKAnnouncementViewController::viewWillAppear(bool) {
    announcementTitleLabel_->setText(announcementTitle_);
    announcementContentTextView_->setText(announcementContent_);
}

void QeIntegratedSDKAnnouncementViewController::onButtonClicked() {
    closeAnnounceView();
}

void QeIntegratedSDKAnnouncementViewController::closeAnnounceView() {
    // The shown list's reference may be the last one: it is held until the close has finished.
    std::vector<std::shared_ptr<QeIntegratedSDKAnnouncementViewController>>& panels = shownPanels();
    const auto found =
        std::find_if(panels.begin(), panels.end(), [this](const auto& panel) { return panel.get() == this; });
    // A panel that is not in the list has already closed or was never shown. Returning here means
    // a second tap neither posts the notification nor brings the floating button back twice.
    if (found == panels.end()) {
        return;
    }
    // Copied before the erase, which also invalidates the iterator.
    const std::shared_ptr<QeIntegratedSDKAnnouncementViewController> keepAlive = *found;
    panels.erase(found);
    view()->removeFromSuperview();
    foundation::NotificationCenter::defaultCenter().postNotification(
        kQelIntegratedSDKCloseViewResultNotification);
    QeIntegratedSDK::sharedSDK().showAssistiveTouch();
}
