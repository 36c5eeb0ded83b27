#pragma once

#include "runtime/uikit/CGGeometry.h"

namespace uikit {

// The device's screen. By default a Retina phone held upright, as the game and its SDK screens are
// laid out: 320 x 480 points at scale 2 (640 x 960 pixels). Tests set other screens.
class UIScreen {
public:
    static UIScreen& mainScreen();

    CGRect bounds() const { return bounds_; }
    void setBoundsForTesting(CGRect bounds) { bounds_ = bounds; }
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }

    void resetForTesting();

private:
    UIScreen() = default;

    CGRect bounds_ = CGRectMake(0, 0, 320, 480);
    double scale_ = 2.0;
};

}  // namespace uikit
