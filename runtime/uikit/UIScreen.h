#pragma once

#include "runtime/uikit/CGGeometry.h"

namespace uikit {

// The device's screen. By default a Retina phone held in landscape, as the game is laid out:
// 480 x 320 points at scale 2 (960 x 640 pixels). Tests set other screens.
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

    CGRect bounds_ = CGRectMake(0, 0, 480, 320);
    double scale_ = 2.0;
};

}  // namespace uikit
