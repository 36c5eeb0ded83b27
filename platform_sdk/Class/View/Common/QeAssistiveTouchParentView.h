#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform_sdk/Class/Public/QeAssistiveTouchContainer.h"
#include "platform_sdk/Class/View/Common/QeAssistiveTouch.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/uikit/UIView.h"
#include "runtime/uikit/UIViewController.h"

// The full-screen view over the game that holds the floating button. It takes only the touches
// that land on the button (and its open bar); every other touch goes through to the game beneath.
// Hidden until the facade shows it.
class QeAssistiveTouchParentView : public uikit::UIView, public QeAssistiveTouchContainer {
public:
    QeAssistiveTouchParentView(
        uikit::CGRect frame,
        std::function<std::shared_ptr<uikit::UIViewController>(unsigned menuIndex)> makeAccountCentre);
    ~QeAssistiveTouchParentView() override;

    std::shared_ptr<uikit::UIView> containerView() override { return shared_from_this(); }
    void setPosition(int position) override;
    int position() const { return position_; }
    void addItemsWithArray(const std::vector<QMenuItem>& menu) override;
    void showFloatParent() override;
    void hideFloatParent() override;
    void setShowsMark(bool shows);

    std::shared_ptr<uikit::UIView> hitTest(uikit::CGPoint point) override;

    // Before iOS 8 the screen does not turn with the interface, so the container turns itself.
    void handleTransform();
    void onDeviceOrientationChange();

    std::shared_ptr<QeAssistiveTouch> assistiveTouch() const { return touch_; }

    // UIApplication's statusBarOrientationAnimationDuration on a phone.
    static constexpr double orientationAnimationSeconds = 0.3;

private:
    std::shared_ptr<QeAssistiveTouch> touch_;
    int position_ = 0;
    foundation::ObserverToken orientationObserver_ = 0;
};
