#pragma once

// The OpenGL ES scalar types and the few constants the engine's value types name. Nothing is drawn
// here: no GL library exists on this machine.
typedef unsigned int GLenum;
typedef unsigned char GLboolean;
typedef unsigned char GLubyte;
typedef int GLint;
typedef unsigned int GLuint;
typedef short GLshort;
typedef int GLsizei;
typedef float GLfloat;

#ifndef GL_ONE
#define GL_ZERO 0
#define GL_ONE 1
#define GL_SRC_ALPHA 0x0302
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#endif

// The engine's default blending for textures with premultiplied alpha.
#define CC_BLEND_SRC GL_ONE
#define CC_BLEND_DST GL_ONE_MINUS_SRC_ALPHA
