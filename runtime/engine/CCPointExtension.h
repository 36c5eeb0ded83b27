#pragma once

#include "CCGeometry.h"

namespace cocos2d {

// Where the lines A-B and C-D cross, as the parameters along each (A + S·(B − A), C + T·(D − C)).
// False when either line is a single point or the lines are parallel (collinear ones included).
bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* S,
                      float* T);

// Whether the segments A-B and C-D share a point, their end points included.
bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);

}  // namespace cocos2d
