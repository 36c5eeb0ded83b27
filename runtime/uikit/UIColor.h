#pragma once

namespace uikit {

// An RGBA colour with components from 0 to 1.
struct UIColor {
    double red = 0, green = 0, blue = 0, alpha = 1;
    bool operator==(const UIColor&) const = default;

    static UIColor colorWithRGBA(double red, double green, double blue, double alpha) {
        return UIColor{red, green, blue, alpha};
    }
    static UIColor whiteColor() { return UIColor{1, 1, 1, 1}; }
    static UIColor clearColor() { return UIColor{0, 0, 0, 0}; }
};

}  // namespace uikit
