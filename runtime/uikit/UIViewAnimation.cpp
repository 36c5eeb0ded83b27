#include "runtime/uikit/UIViewAnimation.h"

#include "runtime/foundation/RunLoop.h"

namespace uikit {

namespace {

std::vector<double>& durations() {
    static std::vector<double> recorded;
    return recorded;
}

}  // namespace

void UIViewAnimation::animateWithDuration(double duration, const std::function<void()>& animations,
                                          std::function<void(bool finished)> completion) {
    durations().push_back(duration);
    if (animations) {
        animations();
    }
    if (completion) {
        foundation::RunLoop::main().postAfter(duration > 0 ? duration : 0,
                                              [completion = std::move(completion)] { completion(true); });
    }
}

const std::vector<double>& UIViewAnimation::recordedDurations() {
    return durations();
}

void UIViewAnimation::resetForTesting() {
    durations().clear();
}

}  // namespace uikit
