/*
 * Runs the strip's state machine and keeps its label in step with it. A drag switches between
 * Normal and Pulling, a lift while Pulling enters Refreshing and posts the owner's action to the
 * main run loop, and endRefreshing() leads back to Normal. State changes go through setState(),
 * which also updates the text.
 */
#include "runtime/uikit/PullRefreshView.h"

#include "runtime/foundation/RunLoop.h"

namespace uikit {

PullRefreshView::PullRefreshView(std::string pullText, std::string releaseText, std::string refreshingText)
    : pullText_(std::move(pullText)),
      releaseText_(std::move(releaseText)),
      refreshingText_(std::move(refreshingText)) {
    statusLabel_->setTextAlignment(NSTextAlignment::Center);
    statusLabel_->setFont(UIFont::systemFontOfSize(13));
    addSubview(statusLabel_);
    showStateText();
}

void PullRefreshView::setPullToRefreshText(std::string text) {
    pullText_ = std::move(text);
    showStateText();
}

void PullRefreshView::setReleaseToRefreshText(std::string text) {
    releaseText_ = std::move(text);
    showStateText();
}

void PullRefreshView::setRefreshingText(std::string text) {
    refreshingText_ = std::move(text);
    showStateText();
}

void PullRefreshView::beginRefreshing() {
    if (state_ == State::Refreshing) {
        return;
    }
    setState(State::Refreshing);
    // The strip may be gone with its table before the loop runs the action.
    std::weak_ptr<UIView> strip = shared_from_this();
    foundation::RunLoop::main().post([strip] {
        // The cast holds because the pointer was made from this very object; a strip that is gone
        // gives null, which the next test catches.
        const auto alive = std::static_pointer_cast<PullRefreshView>(strip.lock());
        if (alive && alive->isRefreshing() && alive->action_) {
            // A copy, because the action may call setAction() and so replace the function object
            // while it is still running.
            const Action action = alive->action_;
            action();
        }
    });
}

void PullRefreshView::endRefreshing() {
    setState(State::Normal);
}

void PullRefreshView::fingerPulledBy(double distance) {
    if (state_ == State::Refreshing) {
        return;
    }
    // Decided afresh on each drag: 64 points is already enough, and a finger that goes back from
    // 70 to 40 returns to Normal, so that lifting it loads nothing.
    setState(distance >= kPullDistance ? State::Pulling : State::Normal);
}

void PullRefreshView::fingerLifted() {
    if (state_ == State::Pulling) {
        beginRefreshing();
    }
}

void PullRefreshView::pullForTesting() {
    fingerPulledBy(kPullDistance);
    fingerLifted();
}

void PullRefreshView::layoutSubviews() {
    statusLabel_->setFrame(bounds());
}

void PullRefreshView::setState(State state) {
    state_ = state;
    showStateText();
}

void PullRefreshView::showStateText() {
    // The text setters call this too, so a new text for the current state appears at once, while
    // one for another state waits until that state is entered.
    switch (state_) {
        case State::Normal:
            statusLabel_->setText(pullText_);
            break;
        case State::Pulling:
            statusLabel_->setText(releaseText_);
            break;
        case State::Refreshing:
            statusLabel_->setText(refreshingText_);
            break;
    }
}

}  // namespace uikit
