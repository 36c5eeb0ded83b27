#pragma once

namespace uikit {

// Core Graphics geometry in points, as UIKit hands it out.
struct CGPoint {
    double x = 0, y = 0;
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    double width = 0, height = 0;
    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
    bool operator==(const CGRect&) const = default;
};

inline CGPoint CGPointMake(double x, double y) {
    return CGPoint{x, y};
}
inline CGSize CGSizeMake(double width, double height) {
    return CGSize{width, height};
}
inline CGRect CGRectMake(double x, double y, double width, double height) {
    return CGRect{CGPoint{x, y}, CGSize{width, height}};
}

// Half open on the maximum edges, as Core Graphics decides it.
inline bool CGRectContainsPoint(CGRect rect, CGPoint point) {
    return point.x >= rect.origin.x && point.x < rect.origin.x + rect.size.width &&
           point.y >= rect.origin.y && point.y < rect.origin.y + rect.size.height;
}
inline double CGRectGetMaxX(CGRect rect) {
    return rect.origin.x + rect.size.width;
}
inline double CGRectGetMaxY(CGRect rect) {
    return rect.origin.y + rect.size.height;
}

}  // namespace uikit
