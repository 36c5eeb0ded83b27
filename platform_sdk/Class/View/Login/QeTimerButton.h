#pragma once

#include <memory>

#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UILabel.h"

// The "获取验证码" button: once a code is on its way it is disabled for count seconds and
// shows the seconds left on a label over itself, then takes taps again.
class QeTimerButton : public uikit::UIButton {
public:
    explicit QeTimerButton(uikit::CGRect frame = {});
    ~QeTimerButton() override;

    int count() const { return count_; }
    void setCount(int count) { count_ = count; }
    int current() const { return current_; }
    const std::shared_ptr<uikit::UILabel>& countLabel() const { return countLabel_; }
    bool isCounting() const { return timer_ != 0; }

    // Disables the button and ticks every second from count down to 1.
    void startCount();
    void stopCount();

    void layoutSubviews() override { countLabel_->setFrame(bounds()); }

private:
    void handleTimer();
    void showCurrent();

    int count_ = 30;
    int current_ = 0;
    std::shared_ptr<uikit::UILabel> countLabel_;
    foundation::TimerId timer_ = 0;
};
