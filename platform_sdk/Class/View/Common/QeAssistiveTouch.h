#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform_sdk/Class/Model/QMenuItem.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/services/CMMotionManager.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIGestureRecognizer.h"
#include "runtime/uikit/UIImageView.h"
#include "runtime/uikit/UIView.h"
#include "runtime/uikit/UIViewController.h"

// The platform's floating button above the game: an icon that is dragged and snaps to the left or
// right edge, turns to its idle look 5 s after it was last used, opens a bar of the server's menu
// entries beside it, opens the account centre at an entry, shows a red dot while gift packs wait,
// and fades out or in when the device is twisted. It lives in QeAssistiveTouchParentView, whose
// size is the screen's. Main thread.
class QeAssistiveTouch : public uikit::UIView {
public:
    // Makes the account centre (inside the SDK's navigation container) for a menu entry.
    using AccountCentreMaker = std::function<std::shared_ptr<uikit::UIViewController>(unsigned menuIndex)>;

    // The button's states, each with its icon.
    enum ButtonState { Dragging = 0, Idle = 1, MenuOpen = 2, Faded = 3 };

    // Builds the icon, the bar and the red dot, and starts polling the gyroscope.
    static std::shared_ptr<QeAssistiveTouch> create(AccountCentreMaker makeAccountCentre);
    ~QeAssistiveTouch() override;

    // 1 to 6: top, middle and bottom of the left edge, then of the right edge; anything else is
    // the bottom left.
    void setLocation(int position);
    void addItemsWithArray(const std::vector<QMenuItem>& items);
    void setShowMenu(bool show);
    bool isShowMenu() const { return isShowMenu_; }
    void setButtonState(int state);
    int buttonState() const { return buttonState_; }
    // The idle countdown's tick.
    void countSeconds();
    void panGestureHandler(uikit::UIPanGestureRecognizer& recognizer);
    void tapGestureHandler();
    // Snaps the button's centre to the nearer side edge, inside the top and bottom margins.
    void resetBaseLocationByPoint(uikit::CGPoint point);
    void menuButtonClicked(const uikit::UIButton& button);
    void setShowMarkView(bool shows);
    // The gyroscope poll's tick: a fast twist about the x axis fades the button out or in.
    void updateAcceleration();
    void showOrHideAnimation();

    std::shared_ptr<uikit::UIImageView> floatImageView() const { return floatImageView_; }
    std::shared_ptr<uikit::UIImageView> menuView() const { return menuView_; }
    std::shared_ptr<uikit::UIView> markView() const { return markView_; }
    // Only once a shown gift-pack entry was added.
    std::shared_ptr<uikit::UIView> buttonMarkView() const { return buttonMarkView_; }
    const std::vector<std::shared_ptr<uikit::UIButton>>& buttons() const { return buttonArray_; }
    std::shared_ptr<uikit::UIPanGestureRecognizer> panGestureRecognizer() const { return pan_; }
    std::shared_ptr<uikit::UITapGestureRecognizer> tapGestureRecognizer() const { return tap_; }
    const services::CMMotionManager& motionManager() const { return motionManager_; }
    int secondsOfClearButton() const { return secondsOfClearButton_; }
    bool isCounting() const { return isCounting_; }

    // How long one entry icon may take to load before the floating menu does without it: the
    // normal icons load while the game waits, so a slow host must not hold it for long.
    static double menuIconTimeoutSeconds();
    static void setMenuIconTimeoutSeconds(double seconds);
    // No twist animation running, the icon time-out at its default.
    static void resetForTesting();

    static constexpr double defaultMenuIconTimeoutSeconds = 2.0;
    static constexpr double twistRateThreshold = 3.0;
    static constexpr double twistAnimationSeconds = 1.2;
    static constexpr double snapAnimationSeconds = 0.2;

    // Use create(): the button starts its timers once it is shared.
    explicit QeAssistiveTouch(AccountCentreMaker makeAccountCentre);

private:
    void start();
    uikit::CGSize containerSize() const;
    void showMenu();
    void hideMenu();
    void addMenuButton(const QMenuItem& item, std::size_t menuIndex, bool loadNormalIconNow);
    // False when the host did not answer in time: the batch's other icons then load in the
    // background.
    bool loadNormalIcon(const std::shared_ptr<uikit::UIButton>& button, const std::string& url);
    void fetchIcon(const std::shared_ptr<uikit::UIButton>& button, const std::string& url,
                   uikit::UIControlState state);
    void showMarkView();
    void hideMarkView();

    AccountCentreMaker makeAccountCentre_;
    std::shared_ptr<uikit::UIImageView> floatImageView_;
    std::shared_ptr<uikit::UIImageView> menuView_;
    // The bar's background as the bundle has it; each opening stretches or turns it anew.
    std::shared_ptr<uikit::UIImage> menuImage_;
    std::shared_ptr<uikit::UIView> markView_;
    std::shared_ptr<uikit::UIView> buttonMarkView_;
    std::vector<std::shared_ptr<uikit::UIButton>> buttonArray_;
    // For each entry button, its place in the menu it came from (its tag counts shown entries).
    std::vector<std::size_t> buttonMenuIndices_;
    std::shared_ptr<uikit::UIPanGestureRecognizer> pan_;
    std::shared_ptr<uikit::UITapGestureRecognizer> tap_;
    services::CMMotionManager motionManager_;
    // 0 until the facade first shows the button, as a fresh object's ivar is on the device.
    int buttonState_ = Dragging;
    int secondsOfClearButton_ = 5;
    bool isCounting_ = false;
    bool isShowMenu_ = false;
    // The bar's width while it is open, so that closing gives back what opening took.
    double openBarWidth_ = 0;
    foundation::TimerId countdownTimer_ = 0;
    foundation::TimerId gyroTimer_ = 0;
    std::vector<foundation::HttpRequestId> iconRequests_;
    foundation::ObserverToken showMarkObserver_ = 0;
    foundation::ObserverToken hideMarkObserver_ = 0;
};
