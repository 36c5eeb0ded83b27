/*
 * Disables the button and counts down over it once a second, then enables it again. startCount()
 * sets up the repeating timer, handleTimer() shows and lowers the number, and stopCount() undoes
 * both. A nonzero timer_ means a timer is scheduled.
 */
#include "platform_sdk/Class/View/Login/QeTimerButton.h"

#include <string>

QeTimerButton::QeTimerButton(uikit::CGRect frame) : UIButton(frame) {
    countLabel_ = std::make_shared<uikit::UILabel>(bounds());
    countLabel_->setHidden(true);
    countLabel_->setFont(uikit::UIFont::systemFontOfSize(14));
    countLabel_->setNumberOfLines(0);
    countLabel_->setTextAlignment(uikit::NSTextAlignment::Center);
    countLabel_->setLineBreakMode(uikit::NSLineBreakMode::ByCharWrapping);
    countLabel_->setBackgroundColor(uikit::UIColor::clearColor());
    addSubview(countLabel_);
    setTitle("", uikit::UIControlState::Disabled);
}

QeTimerButton::~QeTimerButton() {
    // The timer must not tick into a gone button.
    if (timer_ != 0) {
        foundation::RunLoop::main().cancel(timer_);
    }
}

void QeTimerButton::startCount() {
    if (timer_ != 0) {
        // A restart drops the old timer; two running at once would count down twice a second.
        foundation::RunLoop::main().cancel(timer_);
    }
    // A weak pointer keeps the timer from holding the button alive.
    std::weak_ptr<UIView> weakSelf = weak_from_this();
    timer_ = foundation::RunLoop::main().addRepeatingTimer(1.0, [weakSelf] {
        if (const auto self = weakSelf.lock()) {
            static_cast<QeTimerButton&>(*self).handleTimer();
        }
    });
    setEnabled(false);
    current_ = count_;
    showCurrent();
    countLabel_->setHidden(false);
    // The timer's fire: the first tick at once, the schedule unchanged.
    handleTimer();
}

void QeTimerButton::handleTimer() {
    // With count_ at 3, the immediate call shows 3, the next ticks show 2 and 1, and the tick at
    // three seconds finds 0 and stops.
    if (current_ == 0) {
        stopCount();
        return;
    }
    showCurrent();
    --current_;
}

void QeTimerButton::showCurrent() {
    countLabel_->setText("获取验证码\r\n(" + std::to_string(current_) + ")");
}

void QeTimerButton::stopCount() {
    if (timer_ != 0) {
        foundation::RunLoop::main().cancel(timer_);
        timer_ = 0;
    }
    setEnabled(true);
    countLabel_->setHidden(true);
}
