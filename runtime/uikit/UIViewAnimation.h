#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "runtime/uikit/CGGeometry.h"

namespace uikit {

class UIView;

// One view property that an animation block changed, from and to: the frames for a frame
// change, the alphas for an alpha change.
struct UIViewAnimationChange {
    enum class Property { Frame, Alpha };

    // Identity only: the view may be gone by the time a test reads the record.
    const UIView* view = nullptr;
    Property property = Property::Frame;
    CGRect fromFrame;
    CGRect toFrame;
    double fromAlpha = 0;
    double toAlpha = 0;
};

// An animation as the clock saw it: when it started, how long it runs, what it changed.
struct UIViewAnimationRecord {
    double duration = 0;
    double startedAt = 0;  // steady seconds of the installed clock
    std::vector<UIViewAnimationChange> changes;

    double finishesAt() const { return startedAt + duration; }
};

// +[UIView animateWithDuration:animations:completion:] on a headless device: the end state is
// applied at once (the model values, as UIKit sets them) and the completion (finished = true)
// runs on the main run loop once the duration has passed on the clock, so code that waits for an
// animation's end waits the same. Each animation's start, duration and the frame and alpha
// changes its block made are recorded for tests; what lies between start and end is drawn by the
// device only.
class UIViewAnimation {
public:
    static void animateWithDuration(double duration, const std::function<void()>& animations,
                                    std::function<void(bool finished)> completion = {});
    // Durations of the animations run since the last reset, in order.
    static const std::vector<double>& recordedDurations();
    static const std::vector<UIViewAnimationRecord>& recordedAnimations();
    // Whether an animation that changed the view has not reached its end on the clock.
    static bool isAnimating(const UIView& view);
    static void resetForTesting();

    // Views report their animatable changes; those made inside an animation block are recorded.
    static void noteFrameChange(const UIView& view, CGRect from, CGRect to);
    static void noteAlphaChange(const UIView& view, double from, double to);
};

}  // namespace uikit
