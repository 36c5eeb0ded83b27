#pragma once

#include "CCGL.h"
#include "CCGeometry.h"
#include "ccTypes.h"

namespace cocos2d {

// Lines, rectangles, points and polygons drawn in the current model-view (the drawing node's)
// with the position-and-uniform-colour program, in the colour last set.

// Forgets the colour and point size (white, 1).
void ccDrawInit();
void ccDrawFree();
void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void ccDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void ccPointSize(GLfloat pointSize);
void ccDrawPoint(const CCPoint& point);
void ccDrawLine(const CCPoint& origin, const CCPoint& destination);
// The outline of the rectangle between two corners.
void ccDrawRect(CCPoint origin, CCPoint destination);
void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color);
// A null or empty list draws nothing.
void ccDrawPoly(const CCPoint* vertices, unsigned int numOfVertices, bool closePolygon);
void ccDrawSolidPoly(const CCPoint* poli, unsigned int numberOfPoints, ccColor4F color);

}  // namespace cocos2d
