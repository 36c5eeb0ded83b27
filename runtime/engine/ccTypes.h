/*
 * Defines the plain colour and blend values passed around by the engine, with small inline helpers
 * to build, compare and convert them. Byte colours become float colours by dividing each channel
 * by 255. The structs are aggregates filled by position, so reordering their members would
 * silently swap channels in the helpers and constants.
 */
#pragma once

#include "CCGL.h"

namespace cocos2d {

// RGB colour, one byte a channel.
struct ccColor3B {
    GLubyte r;
    GLubyte g;
    GLubyte b;
};
inline ccColor3B ccc3(GLubyte r, GLubyte g, GLubyte b) {
    return ccColor3B{r, g, b};
}
inline bool ccc3BEqual(const ccColor3B& c1, const ccColor3B& c2) {
    return c1.r == c2.r && c1.g == c2.g && c1.b == c2.b;
}

// RGBA colour, one byte a channel.
struct ccColor4B {
    GLubyte r;
    GLubyte g;
    GLubyte b;
    GLubyte a;
};
inline ccColor4B ccc4(GLubyte r, GLubyte g, GLubyte b, GLubyte o) {
    return ccColor4B{r, g, b, o};
}

// RGBA colour, channels from 0 to 1.
struct ccColor4F {
    GLfloat r;
    GLfloat g;
    GLfloat b;
    GLfloat a;
};
inline ccColor4F ccc4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    return ccColor4F{r, g, b, a};
}
inline ccColor4F ccc4FFromccc3B(ccColor3B c) {
    // The float divisor avoids integer division, which would give 0 for anything below 255. A
    // channel of 51 becomes 0.2, and alpha is fully opaque because the source has none.
    return ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f};
}
inline ccColor4F ccc4FFromccc4B(ccColor4B c) {
    return ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}
inline bool ccc4FEqual(ccColor4F a, ccColor4F b) {
    // Compares exactly, with no tolerance, so colours computed by different routes may differ, and
    // a NaN channel equals nothing.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline constexpr ccColor3B ccWHITE = {255, 255, 255};
inline constexpr ccColor3B ccBLACK = {0, 0, 0};
inline constexpr ccColor3B ccRED = {255, 0, 0};
inline constexpr ccColor3B ccGREEN = {0, 255, 0};
inline constexpr ccColor3B ccBLUE = {0, 0, 255};
inline constexpr ccColor3B ccYELLOW = {255, 255, 0};
inline constexpr ccColor3B ccGRAY = {166, 166, 166};

// Source and destination blending factors.
struct ccBlendFunc {
    GLenum src;
    GLenum dst;
};

}  // namespace cocos2d
