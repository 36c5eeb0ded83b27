/*
 * Solves two lines for their crossing parameters, which the segment test then limits to 0 through
 * 1.
 */
#include "CCPointExtension.h"

namespace cocos2d {

bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* S,
                      float* T) {
    if (A.equals(B) || C.equals(D)) {
        return false;
    }
    const float BAx = B.x - A.x;
    const float BAy = B.y - A.y;
    const float DCx = D.x - C.x;
    const float DCy = D.y - C.y;
    const float ACx = A.x - C.x;
    const float ACy = A.y - C.y;
    // Cross product of the directions, zero when parallel. For (0,0)-(4,0) and (1,-1)-(1,3) it is
    // 16, and S and T are both 0.25, the point (1,0).
    const float denominator = DCy * BAx - DCx * BAy;
    if (denominator == 0.0f) {
        return false;
    }
    *S = (DCx * ACy - DCy * ACx) / denominator;
    *T = (BAx * ACy - BAy * ACx) / denominator;
    return true;
}

bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D) {
    float S = 0.0f;
    float T = 0.0f;
    return ccpLineIntersect(A, B, C, D, &S, &T) && S >= 0.0f && S <= 1.0f && T >= 0.0f && T <= 1.0f;
}

}  // namespace cocos2d
