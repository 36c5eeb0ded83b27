/*
 * Provides the screen-sized, transparent layer in which the floating button moves. It creates and
 * owns the button, passes position, entries and mark on to it, and starts out hidden until
 * showFloatParent(). Touches outside the button's frame are refused, so they reach the views
 * beneath. Before iOS 8 it also swaps its own width and height when the status bar turns.
 */
#include "platform_sdk/Class/View/Common/QeAssistiveTouchParentView.h"

#include "platform_sdk/Class/Public/PublicKit.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIInterfaceOrientation.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIViewAnimation.h"

namespace {

// UIKit's threshold below which a view counts as not there.
constexpr double kInvisibleAlpha = 0.01;

// All four edges count as inside, unlike CGRectContainsPoint, which leaves out the right and
// bottom ones.
bool isInsideIncludingEdges(uikit::CGRect rect, uikit::CGPoint point) {
    return point.x >= rect.origin.x && point.x <= rect.origin.x + rect.size.width &&
           point.y >= rect.origin.y && point.y <= rect.origin.y + rect.size.height;
}

}  // namespace

QeAssistiveTouchParentView::QeAssistiveTouchParentView(
    uikit::CGRect frame,
    std::function<std::shared_ptr<uikit::UIViewController>(unsigned menuIndex)> makeAccountCentre)
    : uikit::UIView(frame) {
    setBackgroundColor(uikit::UIColor::clearColor());
    setHidden(true);
    setAutoresizingMask(uikit::UIViewAutoresizingFlexibleLeftMargin | uikit::UIViewAutoresizingFlexibleWidth |
                        uikit::UIViewAutoresizingFlexibleRightMargin |
                        uikit::UIViewAutoresizingFlexibleTopMargin | uikit::UIViewAutoresizingFlexibleHeight |
                        uikit::UIViewAutoresizingFlexibleBottomMargin);
    touch_ = QeAssistiveTouch::create(std::move(makeAccountCentre));
    // An origin of 0.1 makes the button start as one resting on the left edge, so its bar opens to
    // the right.
    touch_->setFrame(uikit::CGRectMake(0.1, 100, 40, 40));
    addSubview(touch_);
    // Applied once by hand, since the observer below reports only later changes.
    handleTransform();
    orientationObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        this, uikit::UIApplicationDidChangeStatusBarOrientationNotification, nullptr,
        [this](const foundation::Notification&) { onDeviceOrientationChange(); });
}

// The observer captured a bare this and must not outlive the view.
QeAssistiveTouchParentView::~QeAssistiveTouchParentView() {
    foundation::NotificationCenter::defaultCenter().removeObserver(orientationObserver_);
}

// The button computes its centre from this view's bounds at the time of the call.
void QeAssistiveTouchParentView::setPosition(int position) {
    position_ = position;
    touch_->setLocation(position);
}

void QeAssistiveTouchParentView::addItemsWithArray(const std::vector<QMenuItem>& menu) {
    touch_->addItemsWithArray(menu);
}

// Setting Idle also restarts the fade countdown. The button's alpha is left alone, so one faded
// out by a twist stays invisible until the next twist.
void QeAssistiveTouchParentView::showFloatParent() {
    setHidden(false);
    touch_->setButtonState(QeAssistiveTouch::Idle);
}

// Hides the layer only; the button's countdown and gyroscope polling go on.
void QeAssistiveTouchParentView::hideFloatParent() {
    setHidden(true);
}

void QeAssistiveTouchParentView::setShowsMark(bool shows) {
    touch_->setShowMarkView(shows);
}

std::shared_ptr<uikit::UIView> QeAssistiveTouchParentView::hitTest(uikit::CGPoint point) {
    // A button faded out by a twist is not there for the finger either, even once the facade has
    // shown the container again: the game beneath gets those touches.
    const bool buttonVisible = !touch_->isHidden() && touch_->alpha() > kInvisibleAlpha;
    // The button's frame grows with its open bar, so the entries receive touches too. Returning
    // null hands the touch to whatever lies beneath.
    if (!buttonVisible || !isInsideIncludingEdges(touch_->frame(), point) || !isUserInteractionEnabled() ||
        isHidden() || alpha() <= kInvisibleAlpha || !pointInside(point)) {
        return nullptr;
    }
    return uikit::UIView::hitTest(point);
}

// From iOS 8 the screen's bounds follow the orientation and nothing is needed. Earlier they stay
// portrait, so a 320 by 480 screen needs a 480 by 320 frame in landscape. An unknown orientation
// keeps the present frame.
void QeAssistiveTouchParentView::handleTransform() {
    if (!PublicKit::systemVersionBelow(8)) {
        return;
    }
    const uikit::CGRect screen = uikit::UIScreen::mainScreen().bounds();
    switch (uikit::UIApplication::sharedApplication().statusBarOrientation()) {
        case uikit::UIInterfaceOrientationPortrait:
        case uikit::UIInterfaceOrientationPortraitUpsideDown:
            setFrame(screen);
            break;
        case uikit::UIInterfaceOrientationLandscapeLeft:
        case uikit::UIInterfaceOrientationLandscapeRight:
            setFrame(uikit::CGRectMake(0, 0, screen.size.height, screen.size.width));
            break;
        default:
            break;
    }
}

void QeAssistiveTouchParentView::onDeviceOrientationChange() {
    uikit::UIViewAnimation::animateWithDuration(orientationAnimationSeconds, [this] { handleTransform(); });
}
