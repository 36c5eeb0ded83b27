/*
 * Runs the floating button as one view holding the icon, the entry bar and the red dot. Taps,
 * drags, entry clicks, a one-second countdown and a gyroscope poll work on shared fields: whether
 * the bar is open, the icon state and the bar's stored width. Opening and closing resize the view
 * itself, and its x position tells which edge it rests on. Each entry button remembers its place
 * in the full menu, which a click hands to the account centre maker. The icon time-out and the
 * twist flag belong to the process, not to one button.
 */
#include "platform_sdk/Class/View/Common/QeAssistiveTouch.h"

#include <algorithm>
#include <string_view>

#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/Login/QLoginCompletion.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/SynchronousHttpClient.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIViewAnimation.h"
#include "runtime/uikit/UIWindow.h"

namespace {

// The closed view is as large as the icon, so a centre kEdgeInset (20) away from an edge puts the
// icon flush against it.
constexpr double kIconSize = 40;
// Entry buttons are 39 wide and start 41 apart: tags 0, 1 and 2 sit at x 5, 46 and 87 inside the
// bar.
constexpr double kEntryPitch = 41;
constexpr double kBarMargin = 5;
// A closed bar keeps its entry buttons as subviews; at this width the clipping set in start() cuts
// them from sight.
constexpr double kClosedBarWidth = 0.01;
constexpr double kEdgeInset = 20;
constexpr int kIdleSeconds = 5;
constexpr double kGyroPollSeconds = 0.2;

// Set while a twist's fade runs, for the whole process as on the device: a twist during it is
// ignored.
bool twistAnimationRunning = false;
// Read whenever an icon request is built, so a change affects later requests and leaves running
// ones alone.
double menuIconTimeout = QeAssistiveTouch::defaultMenuIconTimeoutSeconds;

// Dragging shares the normal icon with Idle, through the default case.
const char* iconImageName(int state) {
    switch (state) {
        case QeAssistiveTouch::MenuOpen:
            return "q_icon_open";
        case QeAssistiveTouch::Faded:
            return "q_icon_clear";
        default:
            return "q_icon_normal";
    }
}

// The statistics key of a tap on a floating menu entry, by the entry's title.
int entryHitKey(std::string_view title) {
    if (title == "礼包") {
        return 3;
    }
    if (title == "账户") {
        return 1;
    }
    if (title == "攻略") {
        return 5;
    }
    if (title == "论坛") {
        return 4;
    }
    if (title == "客服") {
        return 2;
    }
    // An unlisted title is counted under the same key as a tap on the icon itself.
    return 0;
}

// The frame has to be square to give a circle: 6 by 6 gets a corner radius of 3.
std::shared_ptr<uikit::UIView> redDot(uikit::CGRect frame) {
    auto dot = std::make_shared<uikit::UIView>(frame);
    // UIColor redColor.
    dot->setBackgroundColor(uikit::UIColor::colorWithRGBA(1, 0, 0, 1));
    dot->layer().cornerRadius = frame.size.height / 2;
    dot->setClipsToBounds(true);
    return dot;
}

foundation::HttpClientRequest iconRequest(const std::string& url) {
    foundation::HttpClientRequest request;
    request.url = url;
    request.timeoutSeconds = menuIconTimeout;
    return request;
}

}  // namespace

QeAssistiveTouch::QeAssistiveTouch(AccountCentreMaker makeAccountCentre)
    : makeAccountCentre_(std::move(makeAccountCentre)) {}

std::shared_ptr<QeAssistiveTouch> QeAssistiveTouch::create(AccountCentreMaker makeAccountCentre) {
    auto touch = std::make_shared<QeAssistiveTouch>(std::move(makeAccountCentre));
    touch->start();
    return touch;
}

// Called once, by create(). The timer and the observers registered here capture a bare this, so
// each of them has to be ended in the destructor.
void QeAssistiveTouch::start() {
    setClipsToBounds(true);
    setAutoresizingMask(
        uikit::UIViewAutoresizingFlexibleLeftMargin | uikit::UIViewAutoresizingFlexibleRightMargin |
        uikit::UIViewAutoresizingFlexibleTopMargin | uikit::UIViewAutoresizingFlexibleBottomMargin);
    setUserInteractionEnabled(true);
    setBackgroundColor(uikit::UIColor::clearColor());

    floatImageView_ = std::make_shared<uikit::UIImageView>(PublicKit::setLocaImage(iconImageName(Idle)),
                                                           uikit::CGRectMake(0, 0, kIconSize, kIconSize));
    floatImageView_->setUserInteractionEnabled(true);
    addSubview(floatImageView_);
    pan_ = std::make_shared<uikit::UIPanGestureRecognizer>([this](uikit::UIGestureRecognizer& recognizer) {
        panGestureHandler(static_cast<uikit::UIPanGestureRecognizer&>(recognizer));
    });
    // Holds touches back from the icon view while the pan is still being recognised, so a drag is
    // not delivered as plain touches as well.
    pan_->setDelaysTouchesBegan(true);
    floatImageView_->addGestureRecognizer(pan_);
    tap_ = std::make_shared<uikit::UITapGestureRecognizer>(
        [this](uikit::UIGestureRecognizer&) { tapGestureHandler(); });
    floatImageView_->addGestureRecognizer(tap_);

    menuImage_ = PublicKit::setLocaImage("qel_assitive_touch_menu");
    menuView_ = std::make_shared<uikit::UIImageView>(
        menuImage_ ? menuImage_->stretchableImageWithLeftCapWidth(15, 5) : nullptr);
    menuView_->setClipsToBounds(true);
    menuView_->setUserInteractionEnabled(true);
    addSubview(menuView_);

    markView_ = redDot(uikit::CGRectMake(30, 0, 6, 6));
    floatImageView_->addSubview(markView_);

    // A missing gyroscope is only logged. Polling goes on regardless, because updateAcceleration()
    // does nothing when there is no reading.
    if (!motionManager_.isGyroAvailable()) {
        foundation::Log::line("Gyro is unavailable");
    }
    motionManager_.setAccelerometerUpdateInterval(0.1);
    motionManager_.startGyroUpdates();
    gyroTimer_ =
        foundation::RunLoop::main().addRepeatingTimer(kGyroPollSeconds, [this] { updateAcceleration(); });
    // Takes a first reading now; the timer's first tick is 0.2 s away.
    updateAcceleration();

    auto& center = foundation::NotificationCenter::defaultCenter();
    showMarkObserver_ = center.addObserver(this, QLoginCompletion::willShowMarkNotification, nullptr,
                                           [this](const foundation::Notification&) { showMarkView(); });
    hideMarkObserver_ = center.addObserver(this, QLoginCompletion::willHideMarkNotification, nullptr,
                                           [this](const foundation::Notification&) { hideMarkView(); });
}

// The timers and observers would otherwise call into a destroyed object. The icon callbacks hold
// just a weak button, so cancelling those requests merely ends work that nobody needs. Ids are not
// taken out of iconRequests_ on completion, so finished requests are passed to cancel too.
QeAssistiveTouch::~QeAssistiveTouch() {
    auto& loop = foundation::RunLoop::main();
    loop.cancel(gyroTimer_);
    loop.cancel(countdownTimer_);
    for (const foundation::HttpRequestId request : iconRequests_) {
        foundation::HttpClient::shared().cancel(request);
    }
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.removeObserver(showMarkObserver_);
    center.removeObserver(hideMarkObserver_);
}

// The area the button moves in. Before the view has a superview, the screen's size is used.
uikit::CGSize QeAssistiveTouch::containerSize() const {
    return superview() != nullptr ? superview()->bounds().size : uikit::UIScreen::mainScreen().bounds().size;
}

// The centres are worked out for the closed, 40-wide view. In a 320 by 480 container position 5
// gives (300, 240), which places the view's left side at 280.
void QeAssistiveTouch::setLocation(int position) {
    const uikit::CGSize size = containerSize();
    // Leaves the view's origin at 0.2, below the limit of 1 by which showMenu() and hideMenu()
    // recognise the left edge. A larger value here must respect that limit.
    const double left = 20.2;
    const double right = size.width - kEdgeInset;
    const double top = 20.2;
    const double bottom = size.height - kEdgeInset;
    switch (position) {
        case 1:
            setCenter(uikit::CGPointMake(left, top));
            break;
        case 2:
            setCenter(uikit::CGPointMake(left, size.height / 2));
            break;
        case 4:
            setCenter(uikit::CGPointMake(right, top));
            break;
        case 5:
            setCenter(uikit::CGPointMake(right, size.height / 2));
            break;
        case 6:
            setCenter(uikit::CGPointMake(right, bottom));
            break;
        default:
            setCenter(uikit::CGPointMake(left, bottom));
            break;
    }
}

// Appends to the bar: a second call adds its entries after the existing ones, while their menu
// indices start from 0 again. With three items of which the second is not shown, the buttons get
// tags 0 and 1 and menu indices 0 and 2.
void QeAssistiveTouch::addItemsWithArray(const std::vector<QMenuItem>& items) {
    // The normal icons load while the game waits, as the device does; once a host has let one of
    // them time out, the rest of this batch loads in the background instead of waiting again.
    bool loadNormalIconsNow = true;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const QMenuItem& item = items[index];
        // Set before the show check, so that a gift entry which is not shown also clears the flag.
        if (item.title == "礼包") {
            QGameData::shareInstance().hasPrizePack = item.show;
        }
        if (!item.show) {
            continue;
        }
        const std::size_t before = buttonArray_.size();
        addMenuButton(item, index, loadNormalIconsNow);
        // One dot serves the whole bar, so a later gift entry takes it over from an earlier one.
        if (item.title == "礼包" && buttonArray_.size() > before) {
            if (buttonMarkView_) {
                buttonMarkView_->removeFromSuperview();
            }
            buttonMarkView_ = redDot(uikit::CGRectMake(34, 0, 5, 5));
            // The two dots tell the same thing: a hide that came earlier holds for the new one too.
            buttonMarkView_->setHidden(markView_->isHidden());
            buttonArray_.back()->addSubview(buttonMarkView_);
        }
        // The entry whose load fails stays without a normal icon; the switch to background loading
        // starts with the entry after it.
        if (loadNormalIconsNow && !item.imageURL.empty() &&
            !loadNormalIcon(buttonArray_.back(), item.imageURL)) {
            loadNormalIconsNow = false;
        }
    }
}

// The button's tag, its slot in buttonArray_ and its slot in buttonMenuIndices_ are the same
// number, which menuButtonClicked() relies on. Both vectors therefore have to grow together, after
// the tag was taken from the size.
void QeAssistiveTouch::addMenuButton(const QMenuItem& item, std::size_t menuIndex, bool loadNormalIconNow) {
    const int tag = static_cast<int>(buttonArray_.size());
    auto button =
        std::make_shared<uikit::UIButton>(uikit::CGRectMake(kBarMargin + kEntryPitch * tag, 3, 39, 34));
    button->setImageEdgeInsets(uikit::UIEdgeInsets{0, 7, 0, 7});
    button->addTouchUpInsideAction([this](uikit::UIButton& tapped) { menuButtonClicked(tapped); });
    button->setTag(tag);
    menuView_->addSubview(button);
    buttonArray_.push_back(button);
    buttonMenuIndices_.push_back(menuIndex);
    // When the caller loads the normal icon itself, nothing is started for it here. The
    // highlighted icon goes to the background in either case, so it does not add to the wait.
    if (!loadNormalIconNow && !item.imageURL.empty()) {
        fetchIcon(button, item.imageURL, uikit::UIControlState::Normal);
    }
    if (!item.highlightedImageURL.empty()) {
        fetchIcon(button, item.highlightedImageURL, uikit::UIControlState::Highlighted);
    }
}

// Blocks the caller until the response or the time-out. An answer that is no usable image still
// returns true: the host responded, so waiting for the next icon remains acceptable.
bool QeAssistiveTouch::loadNormalIcon(const std::shared_ptr<uikit::UIButton>& button,
                                      const std::string& url) {
    const foundation::HttpClientResponse response = foundation::SynchronousHttpClient::send(iconRequest(url));
    if (response.failed()) {
        foundation::Log::line("QeAssistiveTouch: a menu icon did not load: " + response.error);
        return false;
    }
    if (auto image = uikit::UIImage::imageWithData(response.body, url)) {
        button->setImage(std::move(image), uikit::UIControlState::Normal);
    }
    return true;
}

void QeAssistiveTouch::fetchIcon(const std::shared_ptr<uikit::UIButton>& button, const std::string& url,
                                 uikit::UIControlState state) {
    // The callback must not keep the button alive, and it uses nothing of this object. If the
    // button is gone or the request failed, the icon stays as it was.
    std::weak_ptr<uikit::UIButton> weakButton = button;
    const foundation::HttpRequestId request = foundation::HttpClient::shared().start(
        iconRequest(url), [weakButton, url, state](const foundation::HttpClientResponse& response) {
            auto button = weakButton.lock();
            if (!button || response.failed()) {
                return;
            }
            if (auto image = uikit::UIImage::imageWithData(response.body, url)) {
                button->setImage(std::move(image), state);
            }
        });
    iconRequests_.push_back(request);
}

// The icon state is applied even when the bar does not change, so closing a closed bar still
// brings back the idle icon and a full countdown.
void QeAssistiveTouch::setShowMenu(bool show) {
    // Opening an open bar (or closing a closed one) would widen (or narrow) the view once more.
    if (show != isShowMenu_) {
        isShowMenu_ = show;
        if (show) {
            showMenu();
        } else {
            hideMenu();
        }
    }
    setButtonState(show ? MenuOpen : Idle);
}

// Widens the view by the bar's width. Three entries give 41 * 3 + 5 = 128, so a 40-wide view
// becomes 168 wide.
void QeAssistiveTouch::showMenu() {
    const double barWidth = kEntryPitch * static_cast<double>(buttonArray_.size()) + kBarMargin;
    openBarWidth_ = barWidth;
    uikit::CGRect viewFrame = frame();
    viewFrame.size.width += barWidth;
    // A view resting on the left has its origin at 0.1 or 0.2, one on the right at container width
    // minus 40. In a 320-wide container the right-hand case moves the origin from 280 to 152 and
    // the icon to x 128 within the view, so the icon does not move on screen.
    if (viewFrame.origin.x > 1) {
        // At the right edge the bar opens to the left of the icon, its background turned round.
        viewFrame.origin.x = containerSize().width - (barWidth + kIconSize);
        setFrame(viewFrame);
        menuView_->setFrame(uikit::CGRectMake(0, 0, barWidth, kIconSize));
        menuView_->setImage(
            menuImage_ ? uikit::UIImage::imageWithCGImage(*menuImage_, 2, uikit::UIImageOrientation::Down)
                             ->stretchableImageWithLeftCapWidth(20, 10)
                       : nullptr);
        uikit::CGRect iconFrame = floatImageView_->frame();
        iconFrame.origin.x = viewFrame.size.width - kIconSize;
        floatImageView_->setFrame(iconFrame);
    } else {
        setFrame(viewFrame);
        menuView_->setFrame(uikit::CGRectMake(kIconSize, 0, barWidth, kIconSize));
        menuView_->setImage(menuImage_ ? menuImage_->stretchableImageWithLeftCapWidth(20, 5) : nullptr);
    }
}

// Undoes showMenu() with the stored width, not the current entry count, so entries added while the
// bar was open do not upset the result: 168 - 128 is 40 again. On the right the origin returns to
// 280 in a 320-wide container and the icon to x 0.
void QeAssistiveTouch::hideMenu() {
    uikit::CGRect viewFrame = frame();
    viewFrame.size.width -= openBarWidth_;
    if (viewFrame.origin.x > 1) {
        viewFrame.origin.x = containerSize().width - kIconSize;
        setFrame(viewFrame);
        menuView_->setFrame(uikit::CGRectMake(0, 0, kClosedBarWidth, kIconSize));
        uikit::CGRect iconFrame = floatImageView_->frame();
        iconFrame.origin.x = viewFrame.size.width - kIconSize;
        floatImageView_->setFrame(iconFrame);
    } else {
        setFrame(viewFrame);
        menuView_->setFrame(uikit::CGRectMake(kIconSize, 0, kClosedBarWidth, kIconSize));
    }
    menuView_->setImage(nullptr);
    openBarWidth_ = 0;
}

// Values outside the enum are ignored. Idle is the one state that restarts the countdown; the
// others leave a running countdown alone, and countSeconds() picks the icon when it ends.
void QeAssistiveTouch::setButtonState(int state) {
    if (state < Dragging || state > Faded) {
        return;
    }
    buttonState_ = state;
    floatImageView_->setImage(PublicKit::setLocaImage(iconImageName(state)));
    if (state != Idle) {
        return;
    }
    secondsOfClearButton_ = kIdleSeconds;
    // A running timer is reused and just gets its seconds back, so repeated use does not stack
    // timers.
    if (!isCounting_) {
        isCounting_ = true;
        countdownTimer_ = foundation::RunLoop::main().addRepeatingTimer(1.0, [this] { countSeconds(); });
        // The immediate call takes the count from 5 to 4. Ticks after 1 to 4 s bring it to 0, and
        // the one after 5 s ends the countdown.
        countSeconds();
    }
}

void QeAssistiveTouch::countSeconds() {
    if (secondsOfClearButton_ > 0) {
        --secondsOfClearButton_;
        return;
    }
    // The timer is cancelled and the flag cleared first, so that the next Idle state can start a
    // new countdown. Neither state set below is Idle, so this does not restart itself.
    foundation::RunLoop::main().cancel(countdownTimer_);
    countdownTimer_ = 0;
    isCounting_ = false;
    setButtonState(isShowMenu_ ? MenuOpen : Faded);
}

// The bar is closed before the view follows the finger, because the centre should be that of the
// icon-sized view. Closing sets Idle, so Dragging has to be set after it.
void QeAssistiveTouch::panGestureHandler(uikit::UIPanGestureRecognizer& recognizer) {
    if (isShowMenu_) {
        setShowMenu(false);
    }
    setButtonState(Dragging);
    const uikit::CGPoint location = recognizer.locationInView(superview());
    switch (recognizer.state()) {
        case uikit::UIGestureRecognizerState::Changed:
            setCenter(location);
            break;
        case uikit::UIGestureRecognizerState::Ended:
            resetBaseLocationByPoint(location);
            setButtonState(Idle);
            break;
        default:
            break;
    }
}

// In a 320 by 480 container a release at (170, 5) snaps to (300, 20), and one at (160, 470) to
// (20.1, 460): the exact middle counts as left. The left value keeps the origin at 0.1, where
// showMenu() takes it for the left edge.
void QeAssistiveTouch::resetBaseLocationByPoint(uikit::CGPoint point) {
    const uikit::CGSize size = containerSize();
    const double y = point.y < kEdgeInset ? kEdgeInset : std::min(point.y, size.height - kEdgeInset);
    const double x = point.x <= size.width / 2 ? 20.1 : size.width - kEdgeInset;
    uikit::UIViewAnimation::animateWithDuration(snapAnimationSeconds,
                                                [this, x, y] { setCenter(uikit::CGPointMake(x, y)); });
}

void QeAssistiveTouch::tapGestureHandler() {
    setShowMenu(!isShowMenu_);
    QGameData::shareInstance().hitCountWithEventKey(0);
}

// Without a signed-in user it shows a toast and returns: the bar stays open and no click is
// counted.
void QeAssistiveTouch::menuButtonClicked(const uikit::UIButton& button) {
    const QNullableText& uid = QUser::shareInstance().uid;
    if (!uid || uid->empty()) {
        PublicKit::showToast("请先登录");
        return;
    }
    // A negative tag is raised to 0 before the cast, which would otherwise turn it into a huge
    // index. The tag counts shown entries, so it is translated to the menu position, as with tag 1
    // and index 2 when the second item is not shown.
    const auto tag = static_cast<std::size_t>(std::max(button.tag(), 0));
    const std::size_t menuIndex = tag < buttonMenuIndices_.size() ? buttonMenuIndices_[tag] : tag;
    // Closed before hiding, so the button comes back with its bar shut.
    setShowMenu(false);
    QelPlatform::sharedInstance().hideAssistiveTouch();

    uikit::UIWindow* window = uikit::UIApplication::sharedApplication().keyWindow();
    const auto root = window != nullptr ? window->rootViewController() : nullptr;
    auto accountCentre =
        root && makeAccountCentre_ ? makeAccountCentre_(static_cast<unsigned>(menuIndex)) : nullptr;
    if (accountCentre) {
        root->presentViewController(std::make_shared<QeNavigationViewController>(std::move(accountCentre)),
                                    true);
    } else {
        foundation::Log::line("QeAssistiveTouch: no account centre to open from the floating menu");
    }

    // The click is counted whether or not an account centre opened. The title is looked up in the
    // shared menu, so the items passed to addItemsWithArray() need the same order; an index beyond
    // it counts under key 0.
    const std::vector<QMenuItem>& menu = QGameData::shareInstance().menu;
    QGameData::shareInstance().hitCountWithEventKey(
        menuIndex < menu.size() ? entryHitKey(menu[menuIndex].title) : 0);
}

void QeAssistiveTouch::setShowMarkView(bool shows) {
    if (shows) {
        showMarkView();
    } else {
        hideMarkView();
    }
}

// The dot on the gift entry exists only after such an entry was added; until then the icon's dot
// carries the state alone, and addItemsWithArray() copies it.
void QeAssistiveTouch::showMarkView() {
    markView_->setHidden(false);
    if (buttonMarkView_) {
        buttonMarkView_->setHidden(false);
    }
}

void QeAssistiveTouch::hideMarkView() {
    markView_->setHidden(true);
    if (buttonMarkView_) {
        buttonMarkView_->setHidden(true);
    }
}

void QeAssistiveTouch::updateAcceleration() {
    const std::optional<services::CMGyroData> data = motionManager_.gyroData();
    // The sign matters: 3.5 starts the fade, while exactly 3.0 or -3.5 does not.
    if (data && data->rotationRate.x > twistRateThreshold) {
        showOrHideAnimation();
    }
}

// Alpha alone decides the direction: anything other than 1 brings the button back, 1 fades it out.
// At one poll per 0.2 s a long twist would be seen several times within the 1.2 s fade, so the
// flag drops the repeats until the completion clears it.
void QeAssistiveTouch::showOrHideAnimation() {
    if (twistAnimationRunning) {
        return;
    }
    uikit::UIViewAnimation::animateWithDuration(
        twistAnimationSeconds,
        [this] {
            twistAnimationRunning = true;
            UIView* container = superview();
            if (alpha() != 1) {
                if (container != nullptr) {
                    container->setHidden(false);
                }
                setAlpha(1);
            } else {
                setAlpha(0);
                if (container != nullptr) {
                    container->setHidden(true);
                }
            }
        },
        [](bool) { twistAnimationRunning = false; });
}

double QeAssistiveTouch::menuIconTimeoutSeconds() {
    return menuIconTimeout;
}

// Zero or a negative value restores the 2 s default, so a request cannot be given an empty
// time-out.
void QeAssistiveTouch::setMenuIconTimeoutSeconds(double seconds) {
    menuIconTimeout = seconds > 0 ? seconds : defaultMenuIconTimeoutSeconds;
}

// Both values outlive any single button, so they would carry over to the next one.
void QeAssistiveTouch::resetForTesting() {
    twistAnimationRunning = false;
    menuIconTimeout = defaultMenuIconTimeoutSeconds;
}
