#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "runtime/uikit/UITouch.h"

namespace uikit {

class UIView;

// Hands the control file's fingers to views as the device does: a finger that begins goes to the
// frontmost view of the key window under it, and every later phase of that finger goes to the same
// view, in its own points. A finger that no UIKit view takes goes to the GL view (the root view
// controller's view), which hands it to the engine.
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
    };

    static std::shared_ptr<UIView> glView();
    static void tellRecognizers(UIView& view, bool stayedPut);
    static void selectTappedRow(UIView& view);
    static void tellPans(UIView& view, UITouchPhase phase, CGPoint windowLocation);

    std::map<std::intptr_t, Finger> fingers_;
};

}  // namespace uikit
