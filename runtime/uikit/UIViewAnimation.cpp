/*
 * Runs animation blocks at once and records what they change. animateWithDuration opens a record,
 * the block's frame and alpha changes reach it through the note functions, and isAnimating later
 * compares the records with the steady clock. They all work on one shared state, and a change made
 * while no block is open is not recorded.
 */
#include "runtime/uikit/UIViewAnimation.h"

#include "runtime/foundation/Clock.h"
#include "runtime/foundation/RecentRecord.h"
#include "runtime/foundation/RunLoop.h"

namespace uikit {

namespace {

struct Recorded {
    // As the caller gave them, negative ones included, while a record's own duration is at least
    // 0.
    std::vector<double> durations;
    std::vector<UIViewAnimationRecord> animations;
    // Indices of the records whose blocks are running, innermost last.
    std::vector<std::size_t> openBlocks;
};

Recorded& recorded() {
    static Recorded state;
    return state;
}

void note(UIViewAnimationChange change) {
    Recorded& state = recorded();
    if (state.openBlocks.empty()) {
        return;
    }
    // With nested blocks the change belongs to the innermost one, whose index is last.
    state.animations[state.openBlocks.back()].changes.push_back(change);
}

}  // namespace

void UIViewAnimation::animateWithDuration(double duration, const std::function<void()>& animations,
                                          std::function<void(bool finished)> completion) {
    // A negative duration counts as 0, and so does NaN, which fails the comparison.
    const double runFor = duration > 0 ? duration : 0;
    Recorded& state = recorded();
    foundation::rememberRecent(state.durations, duration);
    const UIViewAnimationRecord started{runFor, foundation::Clock::current().steadySeconds(), {}};
    if (state.openBlocks.empty()) {
        foundation::rememberRecent(state.animations, started);
    } else {
        // A block runs inside another: the records stay where the open blocks' indices point.
        state.animations.push_back(started);
    }
    // An index, not a pointer, because a nested block's push_back may move the records in memory.
    state.openBlocks.push_back(state.animations.size() - 1);
    if (animations) {
        animations();
    }
    // Closed before the completion is posted, so changes the completion makes are not credited to
    // this block.
    state.openBlocks.pop_back();
    if (completion) {
        // Even with a duration of 0 the completion goes through the run loop instead of being
        // called here.
        foundation::RunLoop::main().postAfter(runFor,
                                              [completion = std::move(completion)] { completion(true); });
    }
}

const std::vector<double>& UIViewAnimation::recordedDurations() {
    return recorded().durations;
}

const std::vector<UIViewAnimationRecord>& UIViewAnimation::recordedAnimations() {
    return recorded().animations;
}

bool UIViewAnimation::isAnimating(const UIView& view) {
    const double now = foundation::Clock::current().steadySeconds();
    for (const UIViewAnimationRecord& animation : recorded().animations) {
        // An animation that finishes exactly now counts as over.
        if (animation.finishesAt() <= now) {
            continue;
        }
        for (const UIViewAnimationChange& change : animation.changes) {
            if (change.view == &view) {
                return true;
            }
        }
    }
    return false;
}

void UIViewAnimation::noteFrameChange(const UIView& view, CGRect from, CGRect to) {
    // Setting the frame a view already has leaves no change for isAnimating to find.
    if (from == to) {
        return;
    }
    UIViewAnimationChange change;
    change.view = &view;
    // Tells readers which from and to pair is filled in; the alpha pair keeps its defaults here.
    change.property = UIViewAnimationChange::Property::Frame;
    change.fromFrame = from;
    change.toFrame = to;
    note(change);
}

void UIViewAnimation::noteAlphaChange(const UIView& view, double from, double to) {
    if (from == to) {
        return;
    }
    UIViewAnimationChange change;
    change.view = &view;
    change.property = UIViewAnimationChange::Property::Alpha;
    change.fromAlpha = from;
    change.toAlpha = to;
    note(change);
}

void UIViewAnimation::resetForTesting() {
    Recorded& state = recorded();
    state.durations.clear();
    state.animations.clear();
    // Cleared together with the records, since these indices mean nothing without them.
    state.openBlocks.clear();
}

}  // namespace uikit
