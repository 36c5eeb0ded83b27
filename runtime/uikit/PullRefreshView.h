#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UIView.h"

namespace uikit {

// The strip a finger pulls out beyond a table's edge to ask for fresh rows, the list component
// the SDK's lists use. It shows one of three texts: pull on, release now, refreshing. Lifting
// the finger past the pull distance starts refreshing; the owner's action then loads, and ends
// the refreshing when its rows are in.
class PullRefreshView : public UIView {
public:
    enum class State { Normal, Pulling, Refreshing };
    using Action = std::function<void()>;

    // How far a finger pulls before release refreshes; also the strip's height.
    static constexpr double kPullDistance = 64;

    PullRefreshView(std::string pullText, std::string releaseText, std::string refreshingText);

    void setAction(Action action) { action_ = std::move(action); }

    const std::string& pullToRefreshText() const { return pullText_; }
    void setPullToRefreshText(std::string text);
    const std::string& releaseToRefreshText() const { return releaseText_; }
    void setReleaseToRefreshText(std::string text);
    const std::string& refreshingText() const { return refreshingText_; }
    void setRefreshingText(std::string text);
    // Shows the text of the current state.
    const std::shared_ptr<UILabel>& statusLabel() const { return statusLabel_; }

    State state() const { return state_; }
    bool isRefreshing() const { return state_ == State::Refreshing; }

    // Refreshing at once; the action runs on the main run loop, as the device runs it once the
    // strip has slid in, and only if the strip is still refreshing then. Asked again while
    // refreshing, it does nothing: one load at a time.
    void beginRefreshing();
    void endRefreshing();

    // A finger dragging the rows the distance beyond the edge (points), then lifting. A drag while
    // refreshing changes nothing.
    void fingerPulledBy(double distance);
    void fingerLifted();
    // A whole pull past the distance and the release, as a player's finger makes it.
    void pullForTesting();

    void layoutSubviews() override;

private:
    void setState(State state);
    void showStateText();

    std::string pullText_;
    std::string releaseText_;
    std::string refreshingText_;
    std::shared_ptr<UILabel> statusLabel_ = std::make_shared<UILabel>();
    Action action_;
    State state_ = State::Normal;
};

}  // namespace uikit
