#pragma once

#include <cstdint>

#include "runtime/uikit/CGGeometry.h"

namespace uikit {

// One finger of a gesture. The identifier stays the same from began to ended, as the address
// of a UITouch object does on the device.
struct UITouch {
    std::intptr_t identifier = 0;
    // In the receiving view's points, origin at the top left.
    CGPoint location;
};

enum class UITouchPhase { Began, Moved, Ended, Cancelled };

}  // namespace uikit
