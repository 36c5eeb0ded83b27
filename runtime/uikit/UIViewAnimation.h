#pragma once

#include <functional>
#include <vector>

namespace uikit {

// +[UIView animateWithDuration:animations:completion:] on a headless device: the end state is
// applied at once and the completion (finished = true) runs on the main run loop once the
// duration has passed on the clock, so code that waits for an animation's end waits the same.
// Each animation's duration is recorded for tests.
class UIViewAnimation {
public:
    static void animateWithDuration(double duration, const std::function<void()>& animations,
                                    std::function<void(bool finished)> completion = {});
    // Durations of the animations run since the last reset, in order.
    static const std::vector<double>& recordedDurations();
    static void resetForTesting();
};

}  // namespace uikit
