/*
 * Shows the announcement as a panel laid straight into a window and keeps it alive until a button
 * closes it. showInWindow() sets the texts, has the view built, fills it and enters the panel in
 * the shown list, which is also what isShown() reads. Both buttons lead to closeAnnounceView(),
 * which leaves the list, removes the view, posts the close notification and brings the floating
 * button back.
 */
#include "integrated_sdk/View/QeIntegratedSDKAnnouncementViewController.h"

#include <algorithm>
#include <vector>

#include "integrated_sdk/Model/QeIntegratedSDKNotifications.h"
#include "integrated_sdk/QeIntegratedSDK.h"
#include "integrated_sdk/Util/QeUtil.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIScreen.h"

using uikit::CGRectMake;
using uikit::UIButton;
using uikit::UIControlState;
using uikit::UIView;

namespace {

// The shown panels: a panel owns itself while it is shown, and nothing else keeps it. Held
// here rather than in the panel, so that the process can still let them go.
std::vector<std::shared_ptr<QeIntegratedSDKAnnouncementViewController>>& shownPanels() {
    static std::vector<std::shared_ptr<QeIntegratedSDKAnnouncementViewController>> panels;
    return panels;
}

}  // namespace

bool QeIntegratedSDKAnnouncementViewController::isShown() const {
    for (const auto& panel : shownPanels()) {
        if (panel.get() == this) {
            return true;
        }
    }
    return false;
}

void QeIntegratedSDKAnnouncementViewController::resetForTesting() {
    // The list is moved into a local first, so the panels live until their views are removed.
    // Neither the close notification nor the floating button is touched.
    const auto panels = std::move(shownPanels());
    shownPanels().clear();
    for (const auto& panel : panels) {
        panel->view()->removeFromSuperview();
    }
}

std::shared_ptr<QeIntegratedSDKAnnouncementViewController>
QeIntegratedSDKAnnouncementViewController::showInWindow(uikit::UIWindow& window, const std::string& title,
                                                        const std::string& content) {
    // Must be owned by a shared_ptr before its view is built, since viewDidLoad() calls
    // shared_from_this().
    auto panel = std::make_shared<QeIntegratedSDKAnnouncementViewController>();
    panel->setAnnouncementTitle(title);
    panel->setAnnouncementContent(content);
    // The first access builds the view through loadView() and viewDidLoad().
    const std::shared_ptr<UIView> view = panel->view();
    // Laid into the window rather than presented, the view gets no appearance call from UIKit:
    // the texts are put in here, or the panel would show empty.
    panel->viewWillAppear(false);
    // Index 3005 of the window is past its last subview: the top.
    window.addSubview(view);
    // From here the list keeps the panel, so the caller may drop the returned pointer.
    shownPanels().push_back(panel);
    return panel;
}

// Sized after the key window, or after the screen when there is none; the window given to
// showInWindow() is not consulted.
void QeIntegratedSDKAnnouncementViewController::loadView() {
    uikit::UIWindow* window = uikit::UIApplication::sharedApplication().keyWindow();
    setView(std::make_shared<UIView>(window != nullptr ? window->bounds()
                                                       : uikit::UIScreen::mainScreen().bounds()));
}

void QeIntegratedSDKAnnouncementViewController::viewDidLoad() {
    const std::shared_ptr<UIView> root = view();
    const double rootWidth = root->bounds().size.width;
    const double rootHeight = root->bounds().size.height;

    // Half of the space left over goes to each side, which centres the panel. The frame is worked
    // out once, from the bounds at load time.
    panel_ = std::make_shared<UIView>(
        CGRectMake((rootWidth - panelWidth) / 2, (rootHeight - panelHeight) / 2, panelWidth, panelHeight));
    root->addSubview(panel_);

    titleBar_ = std::make_shared<UIView>(CGRectMake(0, 0, panelWidth, 32));
    panel_->addSubview(titleBar_);
    titleBar_->addSubview(std::make_shared<UIView>(CGRectMake(10, 8, panelWidth - 20, 22)));

    // Held weakly: the buttons belong to the panel's view, so a strong pointer in their action
    // would make a cycle and the panel would never be freed.
    std::weak_ptr<QeIntegratedSDKAnnouncementViewController> weak =
        std::static_pointer_cast<QeIntegratedSDKAnnouncementViewController>(shared_from_this());
    const auto tapped = [weak](UIButton&) {
        if (const auto panel = weak.lock()) {
            panel->onButtonClicked();
        }
    };
    closeButton_ = std::make_shared<UIButton>(CGRectMake(panelWidth - 70, 5, 60, 30));
    // The left inset of 30 leaves the image the right half of the 60-point button, while the whole
    // width takes taps.
    closeButton_->setImageEdgeInsets(uikit::UIEdgeInsets{0, 30, 0, 0});
    closeButton_->setImage(QeUtil::locaImageByName("close_btn_n"), UIControlState::Normal);
    closeButton_->setImage(QeUtil::locaImageByName("close_btn_p"), UIControlState::Highlighted);
    closeButton_->addTouchUpInsideAction(tapped);
    titleBar_->addSubview(closeButton_);

    // The body goes below the separator, so the 2-point line shows over the body's top edge.
    body_ = std::make_shared<UIView>(CGRectMake(0, 32, panelWidth, 210));
    panel_->addSubview(body_);
    separator_ = std::make_shared<UIView>(CGRectMake(0, 32, panelWidth, 2));
    panel_->addSubview(separator_);

    const double bodyWidth = body_->bounds().size.width;
    titleLabel_ = std::make_shared<UIView>(CGRectMake(5, 3, bodyWidth - 10, 22));
    body_->addSubview(titleLabel_);
    // The 280-point text box is centred in the body; the text view inside keeps 5 points at the
    // sides and 2 above and below.
    textBackground_ = std::make_shared<UIView>(CGRectMake((bodyWidth - 280) / 2, 27, 280, 130));
    body_->addSubview(textBackground_);
    textView_ = std::make_shared<UIView>(CGRectMake(5, 2, 280 - 10, 130 - 4));
    textBackground_->addSubview(textView_);

    const uikit::CGRect textFrame = textBackground_->frame();
    // Placed from the text box's frame: 27 + 130 + 8 puts it at 165, and its 28 points end at 193,
    // inside the 210-point body. A taller text box pushes it down.
    okButton_ = std::make_shared<UIButton>(
        CGRectMake((bodyWidth - 80) / 2, textFrame.origin.y + textFrame.size.height + 8, 80, 28));
    okButton_->setImage(QeUtil::locaImageByName("ok_btn_n"), UIControlState::Normal);
    okButton_->setImage(QeUtil::locaImageByName("ok_btn_p"), UIControlState::Highlighted);
    okButton_->addTouchUpInsideAction(tapped);
    body_->addSubview(okButton_);
}

// Copies the texts as they are now; a title or content set later shows only after another call.
void QeIntegratedSDKAnnouncementViewController::viewWillAppear(bool) {
    shownTitle_ = announcementTitle_;
    shownContent_ = announcementContent_;
}

void QeIntegratedSDKAnnouncementViewController::onButtonClicked() {
    closeAnnounceView();
}

void QeIntegratedSDKAnnouncementViewController::closeAnnounceView() {
    // The shown list's reference may be the last one: it is held until the close has finished.
    std::vector<std::shared_ptr<QeIntegratedSDKAnnouncementViewController>>& panels = shownPanels();
    const auto found =
        std::find_if(panels.begin(), panels.end(), [this](const auto& panel) { return panel.get() == this; });
    // A panel no longer in the list has been closed already, so a second tap neither posts again
    // nor calls for the floating button.
    if (found == panels.end()) {
        return;
    }
    const std::shared_ptr<QeIntegratedSDKAnnouncementViewController> keepAlive = *found;
    // Erased before the notification goes out, so observers already find isShown() false.
    panels.erase(found);
    view()->removeFromSuperview();
    foundation::NotificationCenter::defaultCenter().postNotification(
        kQelIntegratedSDKCloseViewResultNotification);
    // Counterpart of the hide in showGameAnnouncementWithTitle(). It runs on every close, even for
    // a panel shown by another route, and sharedSDK() creates the facade if there is none.
    QeIntegratedSDK::sharedSDK().showAssistiveTouch();
}
