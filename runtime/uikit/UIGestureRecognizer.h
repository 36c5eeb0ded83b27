#pragma once

#include <functional>

#include "runtime/uikit/CGGeometry.h"

namespace uikit {

class UIView;

enum class UIGestureRecognizerState { Possible, Began, Changed, Ended, Cancelled };

// A gesture on the view it is attached to; the target-action pair is the handler. The view owns
// its recognisers and tells them when they leave it.
class UIGestureRecognizer {
public:
    using Action = std::function<void(UIGestureRecognizer&)>;

    explicit UIGestureRecognizer(Action action) : action_(std::move(action)) {}
    virtual ~UIGestureRecognizer() = default;
    UIGestureRecognizer(const UIGestureRecognizer&) = delete;
    UIGestureRecognizer& operator=(const UIGestureRecognizer&) = delete;

    UIView* view() const { return view_; }
    void setView(UIView* view) { view_ = view; }
    UIGestureRecognizerState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // The device tells the recognisers of the touched view and of its superviews that a finger
    // has lifted, and whether it stayed where it began.
    virtual void fingerLifted(bool stayedPut) {}

protected:
    // Runs the action in the state, when attached and enabled.
    void recognize(UIGestureRecognizerState state);

private:
    Action action_;
    UIView* view_ = nullptr;
    UIGestureRecognizerState state_ = UIGestureRecognizerState::Possible;
    bool enabled_ = true;
};

// One tap. Tests tap with tapForTesting(), which does what a finger lifted on the view does.
class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    void tapForTesting() { recognize(UIGestureRecognizerState::Ended); }
    void fingerLifted(bool stayedPut) override {
        if (stayedPut) {
            recognize(UIGestureRecognizerState::Ended);
        }
    }
};

// A drag. It begins with the finger's first move after going down, changes with every later move
// and ends where the finger lifts; a finger lifted without moving is no pan (a tap recogniser
// takes it). Fingers come in window points: the device's, or a test's fingerDown/fingerMoved/
// fingerUp, one finger at a time.
class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;

    // Whether the view's own touchesBegan waits until the pan has failed; recorded only, since the
    // device routes fingers to recognisers and views alike.
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool delays) { delaysTouchesBegan_ = delays; }

    // The finger's latest location in the view's coordinates; a null view means the window's.
    CGPoint locationInView(const UIView* view) const;

    void fingerDown(CGPoint windowLocation);
    void fingerMoved(CGPoint windowLocation);
    void fingerUp(CGPoint windowLocation);

private:
    CGPoint location_;
    bool fingerIsDown_ = false;
    bool panning_ = false;
    bool delaysTouchesBegan_ = false;
};

}  // namespace uikit
