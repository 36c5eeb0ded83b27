/*
 * Runs one dialog for four kinds of text, with the type given at construction deciding both
 * whether the back button shows and where a press leads. loadView makes the view, viewDidLoad ties
 * it to this controller, and viewWillAppear fills it before it shows.
 */
#include "platform_sdk/Class/View/Login/QeBulletinViewController.h"

#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/Login/QDialogSwitch.h"
#include "platform_sdk/Class/View/Login/QeForgetPasswordViewController.h"
#include "platform_sdk/Class/View/Login/QeRegisterViewController.h"
#include "runtime/foundation/NotificationCenter.h"

QeBulletinViewController::~QeBulletinViewController() {
    // The view may outlive the controller, so its pointer back is cleared. The isViewLoaded test
    // keeps view() from building a view just for that.
    if (isViewLoaded()) {
        std::static_pointer_cast<QBulletinView>(view())->setDelegate(nullptr);
    }
}

void QeBulletinViewController::loadView() {
    setView(std::make_shared<QBulletinView>());
}

void QeBulletinViewController::viewDidLoad() {
    bulletinView()->setDelegate(this);
}

void QeBulletinViewController::viewWillAppear(bool animated) {
    const auto dialog = bulletinView();
    dialog->setHidesBackButton(type_ == MaintenanceType);
    // With empty content the view keeps the text it already has.
    if (!content_.empty()) {
        dialog->setText(content_);
    }
}

void QeBulletinViewController::bulletinViewButtonClicked(QBulletinView& view, uikit::UIButton& button) {
    switch (type_) {
        case AgreementType:
            QDialogSwitch::switchDialog(*this, std::make_shared<QeRegisterViewController>());
            break;
        case InitNoticeType:
            // The game's listener is told first, then the notification's observers, and the dialog
            // closes last; without a listener the other two steps still run.
            if (const auto listener = QelPlatform::sharedInstance().delegate()) {
                listener->initCallBack(QelPlatformCallbackResult{});
            }
            foundation::NotificationCenter::defaultCenter().postNotification(
                initSucceededNotification, nullptr,
                foundation::Value(foundation::Dictionary{{"result", "success"}}));
            QDialogSwitch::closeDialog(*this);
            break;
        case ContactsType:
            QDialogSwitch::switchDialog(*this, std::make_shared<QeForgetPasswordViewController>());
            break;
        // MaintenanceType ends here, so a press would do nothing.
        default:
            break;
    }
}
