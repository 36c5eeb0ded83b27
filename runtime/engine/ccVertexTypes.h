#pragma once

#include "CCGL.h"
#include "ccTypes.h"

namespace cocos2d {

// Vertex layouts the engine hands to GL.
struct ccVertex2F {
    GLfloat x;
    GLfloat y;
};

struct ccVertex3F {
    GLfloat x;
    GLfloat y;
    GLfloat z;
};

struct ccTex2F {
    GLfloat u;
    GLfloat v;
};

// One sprite vertex: position, colour, texture coordinates.
struct ccV3F_C4B_T2F {
    ccVertex3F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};

// A sprite's four corners, in the order the triangle strip draws them.
struct ccV3F_C4B_T2F_Quad {
    ccV3F_C4B_T2F tl;
    ccV3F_C4B_T2F bl;
    ccV3F_C4B_T2F tr;
    ccV3F_C4B_T2F br;
};

}  // namespace cocos2d
