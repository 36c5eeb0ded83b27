/*
 * Small value types for positions, extents and boxes, whose operators return new objects and leave
 * their operands unchanged. A rectangle is a point plus a size, and its edges and centre are
 * computed from those two on each call, so there is no cached state to refresh after a field is
 * written directly. Equality goes down from rectangle to point and size and ends in exact float
 * comparison.
 */
#pragma once

namespace cocos2d {

// Points, sizes and rectangles in the engine's units (points, origin at the bottom left in GL
// space, at the top left in view space).
class CCPoint {
public:
    float x = 0.0f;
    float y = 0.0f;

    CCPoint() = default;
    CCPoint(float px, float py) : x(px), y(py) {}

    void setPoint(float px, float py) {
        x = px;
        y = py;
    }
    // Exact comparison: results of different arithmetic can differ in the last bit and be unequal,
    // and a NaN coordinate equals nothing. Use fuzzyEquals for computed positions.
    bool equals(const CCPoint& target) const { return x == target.x && y == target.y; }
    bool fuzzyEquals(const CCPoint& target, float variance) const;
    float getLength() const;
    float getDistance(const CCPoint& other) const;
    float dot(const CCPoint& other) const { return x * other.x + y * other.y; }

    CCPoint operator+(const CCPoint& right) const { return CCPoint(x + right.x, y + right.y); }
    CCPoint operator-(const CCPoint& right) const { return CCPoint(x - right.x, y - right.y); }
    CCPoint operator-() const { return CCPoint(-x, -y); }
    CCPoint operator*(float a) const { return CCPoint(x * a, y * a); }
    // The divisor is not checked; as floats, a zero one gives infinities or NaN instead of
    // stopping the program.
    CCPoint operator/(float a) const { return CCPoint(x / a, y / a); }
    bool operator==(const CCPoint& right) const { return equals(right); }
};

class CCSize {
public:
    float width = 0.0f;
    float height = 0.0f;

    CCSize() = default;
    CCSize(float w, float h) : width(w), height(h) {}

    void setSize(float w, float h) {
        width = w;
        height = h;
    }
    bool equals(const CCSize& target) const { return width == target.width && height == target.height; }

    CCSize operator+(const CCSize& right) const { return CCSize(width + right.width, height + right.height); }
    CCSize operator-(const CCSize& right) const { return CCSize(width - right.width, height - right.height); }
    CCSize operator*(float a) const { return CCSize(width * a, height * a); }
    CCSize operator/(float a) const { return CCSize(width / a, height / a); }
    bool operator==(const CCSize& right) const { return equals(right); }
};

class CCRect {
public:
    CCPoint origin;
    CCSize size;

    CCRect() = default;
    CCRect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

    void setRect(float x, float y, float width, float height);
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    // With origin.x 10 and width 30 the middle is 25 and this edge 40. A negative width is not
    // normalised: the maximum falls below the minimum, and containsPoint is then false for every
    // point.
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }
    bool equals(const CCRect& rect) const { return origin.equals(rect.origin) && size.equals(rect.size); }
    // Edges count as inside, as the engine's hit tests expect.
    bool containsPoint(const CCPoint& point) const;
    bool intersectsRect(const CCRect& rect) const;
    bool operator==(const CCRect& right) const { return equals(right); }
};

inline CCPoint CCPointMake(float x, float y) {
    return CCPoint(x, y);
}
inline CCPoint ccp(float x, float y) {
    return CCPoint(x, y);
}
inline CCSize CCSizeMake(float width, float height) {
    return CCSize(width, height);
}
inline CCRect CCRectMake(float x, float y, float width, float height) {
    return CCRect(x, y, width, height);
}

// Defined in CCGeometry.cpp. A static initialiser elsewhere that runs before theirs still reads
// zeros, because static storage starts zeroed.
extern const CCPoint CCPointZero;
extern const CCSize CCSizeZero;
extern const CCRect CCRectZero;

}  // namespace cocos2d
