/*
 * Applies, combines and inverts 2D affine transforms held as six floats. The functions keep no
 * state and return new values.
 */
#include "CCAffineTransform.h"

#include <algorithm>

namespace cocos2d {

const CCAffineTransform CCAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return CCAffineTransform{a, b, c, d, tx, ty};
}

CCAffineTransform CCAffineTransformMakeIdentity() {
    return CCAffineTransformIdentity;
}

CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t) {
    return CCPoint(t.a * point.x + t.c * point.y + t.tx, t.b * point.x + t.d * point.y + t.ty);
}

CCSize CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t) {
    // A size has no position, so tx and ty are left out. The result can be negative: a half turn
    // makes both sides negative.
    return CCSize(t.a * size.width + t.c * size.height, t.b * size.width + t.d * size.height);
}

CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t) {
    // All four corners are needed because rotation can make any of them an extreme. A quarter turn
    // {0, 1, -1, 0, 0, 0} takes the rectangle (0, 0, 2, 1) to (-1, 0, 1, 2).
    const CCPoint corners[] = {
        CCPointApplyAffineTransform(CCPoint(rect.getMinX(), rect.getMinY()), t),
        CCPointApplyAffineTransform(CCPoint(rect.getMaxX(), rect.getMinY()), t),
        CCPointApplyAffineTransform(CCPoint(rect.getMinX(), rect.getMaxY()), t),
        CCPointApplyAffineTransform(CCPoint(rect.getMaxX(), rect.getMaxY()), t),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const CCPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    // The order matters: doubling and then moving by 10 takes x = 3 to 16, while moving first
    // gives 26.
    return CCAffineTransform{t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
                             t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
                             t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t) {
    const float determinant = t.a * t.d - t.b * t.c;
    if (determinant == 0.0f) {
        // A node scaled to nothing has no inverse; hand back its transform unchanged, as
        // Core Graphics does.
        return t;
    }
    const float inverse = 1.0f / determinant;
    // The translation is undone in the inverse's own scale: for a scale of 2 and tx = 10, the
    // determinant is 4, a becomes 0.5 and tx becomes -5, so 16 goes back to 3.
    return CCAffineTransform{inverse * t.d,
                             -inverse * t.b,
                             -inverse * t.c,
                             inverse * t.a,
                             inverse * (t.c * t.ty - t.d * t.tx),
                             inverse * (t.b * t.tx - t.a * t.ty)};
}

}  // namespace cocos2d
