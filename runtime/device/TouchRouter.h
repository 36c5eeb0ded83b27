#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "runtime/uikit/UITouch.h"

namespace uikit {

class UIScrollView;
class UIView;

// Hands the control file's fingers to views as the device does: a finger that begins goes to the
// frontmost view of the key window under it, and every later phase of that finger goes to the same
// view, in its own points. A finger that no UIKit view takes goes to the GL view (the root view
// controller's view), which hands it to the engine. A finger that moves more than a tap's slop
// inside a scroll view that can scroll drags its content instead: what it began on is told the
// touch was cancelled (no tap, no row selected), and the scroll view follows the finger until it
// lifts.
class TouchRouter {
public:
    enum class Outcome { Delivered, NoView };

    // The touch's location is in window points.
    Outcome deliver(UITouchPhase phase, const UITouch& touch);

private:
    struct Finger {
        std::weak_ptr<UIView> view;
        CGPoint began;
        bool moved = false;
        // The scroll view that would take the finger's drag, and whether it has taken it.
        std::weak_ptr<UIScrollView> scrollView;
        bool scrolling = false;
    };

    static std::shared_ptr<UIView> glView();
    static std::shared_ptr<UIScrollView> draggableScrollViewHolding(UIView& view);
    // The scroll view's share of the finger; false while no scroll view has taken it.
    static bool dragScrollView(Finger& finger, UIView* target, UITouchPhase phase, const UITouch& touch);
    static void tellRecognizers(UIView& view, bool stayedPut);
    static void selectTappedRow(UIView& view);
    static void tellPans(UIView& view, UITouchPhase phase, CGPoint windowLocation);

    std::map<std::intptr_t, Finger> fingers_;
};

}  // namespace uikit
