/*
 * Builds the SDK's navigation bar and runs the one closing sequence of the modal container.
 * Loading the view makes the two bar buttons and starts listening for the platform's close
 * notification. A tap on the close button and that notification both end in closeView, which lets
 * the first request through and drops later ones. Once the dismissal has finished, the floating
 * button is shown again and the game hears of the close by one of two ways, chosen by the screen
 * on top of the stack.
 */
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIFont.h"
#include "runtime/uikit/UIInterfaceOrientation.h"
#include "runtime/uikit/UIViewAnimation.h"

namespace {

// The recharge screens: closing one of them is a closed purchase, not a closed SDK view.
constexpr std::array<std::string_view, 3> purchaseScreens = {
    "QePaymentAmountViewController", "QePaymentInfoViewController", "QePaymentWayViewController"};

}  // namespace

QeNavigationViewController::QeNavigationViewController(
    std::shared_ptr<uikit::UIViewController> rootViewController)
    : uikit::UINavigationController(std::move(rootViewController)) {}

QeNavigationViewController::~QeNavigationViewController() {
    // The observer's block holds a bare this pointer, so it has to be gone before the object is.
    foundation::NotificationCenter::defaultCenter().removeObserver(closeObserver_);
}

void QeNavigationViewController::viewDidLoad() {
    const auto containerView = view();
    containerView->setBackgroundColor(uikit::UIColor::whiteColor());
    const double width = containerView->frame().size.width;
    const double height = containerView->frame().size.height;

    const auto bar = navigationBar();
    bar->setBackgroundImage(
        PublicKit::resizeOriginImage(PublicKit::setLocaImage("qel_top_bg"), uikit::CGSizeMake(width, 45)));
    bar->setTitleTextAttributes(uikit::UIColor::whiteColor(), uikit::UIFont::systemFontOfSize(17));

    backButton_ = std::make_shared<uikit::UIButton>(uikit::CGRectMake(0, 2, 60, 40));
    backButton_->setImage(PublicKit::setLocaImage("qel_back_off"), uikit::UIControlState::Normal);
    backButton_->setImage(PublicKit::setLocaImage("qel_back_on"), uikit::UIControlState::Highlighted);
    backButton_->setImageEdgeInsets(uikit::UIEdgeInsets{0, 0, 0, 20});
    backButton_->setHidden(true);
    backButton_->addTouchUpInsideAction([this](uikit::UIButton&) { backButtonClicked(); });
    bar->addSubview(backButton_);

    // The smaller side is the portrait width whichever way the view lies while loading: 320 x 568
    // and 568 x 320 both give x = 320 - 60 = 260.
    closeButton_ =
        std::make_shared<uikit::UIButton>(uikit::CGRectMake(std::min(width, height) - 60, 2, 60, 40));
    closeButton_->setImage(PublicKit::setLocaImage("qel_close_off"), uikit::UIControlState::Normal);
    closeButton_->setImage(PublicKit::setLocaImage("qel_close_on"), uikit::UIControlState::Highlighted);
    // A left inset of 20 leaves a 40 x 40 area at the outer edge of the 60-wide button, so the
    // touch area is wider than the picture. The back button mirrors this.
    closeButton_->setImageEdgeInsets(uikit::UIEdgeInsets{0, 20, 0, 0});
    closeButton_->addTouchUpInsideAction([this](uikit::UIButton&) { closeButtonClicked(); });
    bar->addSubview(closeButton_);

    // Listening starts only here, so a container whose view was never loaded does not react to the
    // close notification.
    registerObserver();
}

void QeNavigationViewController::registerObserver() {
    closeObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        this, QelPlatform::viewWillCloseNotification, nullptr,
        [this](const foundation::Notification&) { viewWillClosedListener(); });
}

void QeNavigationViewController::viewWillClosedListener() {
    closeView();
}

void QeNavigationViewController::setBackButtonHidden(bool hidden) {
    // Asking for the view first makes viewDidLoad run if it has not yet; until then backButton_ is
    // null. setCloseButtonHidden relies on the same order.
    view();
    backButton_->setHidden(hidden);
}

void QeNavigationViewController::setCloseButtonHidden(bool hidden) {
    view();
    closeButton_->setHidden(hidden);
}

void QeNavigationViewController::backButtonClicked() {
    popViewControllerAnimated(true);
}

void QeNavigationViewController::closeButtonClicked() {
    closeView();
}

void QeNavigationViewController::closeView() {
    if (closing_) {
        return;
    }
    // Set before the dismissal starts, because a second request can arrive while the animation is
    // still running.
    closing_ = true;
    // A dismissed container must not answer later close notifications either.
    foundation::NotificationCenter::defaultCenter().removeObserver(closeObserver_);
    closeObserver_ = 0;
    // The completion block holds only a weak reference, so it does not keep the container alive
    // and has to cope with its being gone.
    std::weak_ptr<uikit::UIViewController> weakSelf = weak_from_this();
    dismissViewControllerAnimated(true, [weakSelf] {
        const auto self = std::static_pointer_cast<QeNavigationViewController>(weakSelf.lock());
        QelPlatform& platform = QelPlatform::sharedInstance();
        // Comes before the delegate check, so the floating button returns even when the game has
        // set no delegate.
        platform.showAssistiveTouch();
        const auto delegate = platform.delegate();
        if (!delegate) {
            return;
        }
        // Only the top screen counts, not those below it. If the container is already gone the
        // name is empty, matches no purchase screen, and the close is reported as an ordinary one.
        const auto top = self ? self->topViewController() : nullptr;
        const std::string topClass = top ? top->className() : std::string();
        // With "QePaymentWayViewController" on top the purchase notification is posted and
        // sdkViewClosedCallback is not called; with another screen on top it is the reverse.
        if (std::find(purchaseScreens.begin(), purchaseScreens.end(), topClass) != purchaseScreens.end()) {
            foundation::NotificationCenter::defaultCenter().postNotification(purchaseViewCloseNotification);
        } else {
            delegate->sdkViewClosedCallback();
        }
    });
}

void QeNavigationViewController::prepareScreen(uikit::UIViewController& screen, bool hidesBackButton) {
    if (hidesBackButton) {
        screen.navigationItem().hidesBackButton = true;
    }
    if (!PublicKit::systemVersionBelow(7)) {
        screen.setEdgesForExtendedLayout(uikit::UIRectEdgeNone);
    }
}

void QeNavigationViewController::shiftScreenForKeyboard(uikit::UIViewController& screen, double dy) {
    // Tests for a prefix, so a longer model name that begins with "iPad" is left alone too.
    if (uikit::UIDevice::currentDevice().model().rfind("iPad", 0) == 0) {
        return;
    }
    const auto root = screen.view();
    uikit::UIViewAnimation::animateWithDuration(0.3, [&root, dy] {
        uikit::CGRect frame = root->frame();
        // The shift is relative to where the view is now, so calls must balance: -80 moves y from
        // 0 to -80, and only a later +80 brings it back to 0.
        frame.origin.y += dy;
        root->setFrame(frame);
    });
}

bool QeNavigationViewController::getClassFromName(const std::string& name) {
    return std::find(purchaseScreens.begin(), purchaseScreens.end(), name) != purchaseScreens.end();
}

unsigned QeNavigationViewController::supportedInterfaceOrientations() {
    return uikit::UIInterfaceOrientationMaskPortrait;
}

bool QeNavigationViewController::shouldAutorotateToInterfaceOrientation(int interfaceOrientation) {
    // Upside-down portrait is refused as well, in step with the mask above.
    return interfaceOrientation == uikit::UIInterfaceOrientationPortrait;
}
