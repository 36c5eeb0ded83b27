/*
 * Holds the constants and the out-of-line checks and measures of the geometry types, which read
 * coordinates without changing them, apart from the rectangle setter.
 */
#include "CCGeometry.h"

#include <cmath>

namespace cocos2d {

const CCPoint CCPointZero = CCPoint(0, 0);
const CCSize CCSizeZero = CCSize(0, 0);
const CCRect CCRectZero = CCRect(0, 0, 0, 0);

// Tests each axis separately, so the tolerance is a square with its border included: with variance
// 1, (0, 0) matches (1, 1).
bool CCPoint::fuzzyEquals(const CCPoint& target, float variance) const {
    return x - variance <= target.x && target.x <= x + variance && y - variance <= target.y &&
           target.y <= y + variance;
}

float CCPoint::getLength() const {
    return std::sqrt(x * x + y * y);
}

float CCPoint::getDistance(const CCPoint& other) const {
    return (*this - other).getLength();
}

void CCRect::setRect(float x, float y, float width, float height) {
    origin.x = x;
    origin.y = y;
    size.width = width;
    size.height = height;
}

bool CCRect::containsPoint(const CCPoint& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

// Rules out a gap on either axis; rectangles sharing just an edge, such as x 0 to 10 and x 10 to
// 15, intersect.
bool CCRect::intersectsRect(const CCRect& rect) const {
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() || getMaxY() < rect.getMinY() ||
             rect.getMaxY() < getMinY());
}

}  // namespace cocos2d
