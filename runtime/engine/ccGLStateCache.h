#pragma once

#include "CCGL.h"

namespace cocos2d {

// The engine's cache of GL bindings: a bind of what is already bound is skipped. Everything that
// binds textures or programs for the engine goes through here, or the cache's belief and GL's
// real state part ways and a later draw skips a bind it needed.

// Number of texture units the cache tracks.
inline constexpr unsigned int kCCMaxActiveTexture = 16;

// Forgets everything: the next bind of each kind reaches GL.
void ccGLInvalidateStateCache();

void ccGLUseProgram(GLuint program);
void ccGLDeleteProgram(GLuint program);
void ccGLBlendFunc(GLenum sfactor, GLenum dfactor);
void ccGLBlendResetToCache();

// Binds on unit 0.
void ccGLBindTexture2D(GLuint textureId);
// A unit outside the cache is refused (logged): it would index past the cache.
void ccGLBindTexture2DN(GLuint textureUnit, GLuint textureId);
void ccGLDeleteTexture(GLuint textureId);
void ccGLDeleteTextureN(GLuint textureUnit, GLuint textureId);

// Vertex attribute flags: which of position, colour and texture coordinates are enabled.
enum {
    kCCVertexAttribFlag_None = 0,
    kCCVertexAttribFlag_Position = 1 << 0,
    kCCVertexAttribFlag_Color = 1 << 1,
    kCCVertexAttribFlag_TexCoords = 1 << 2,
    kCCVertexAttribFlag_PosColorTex =
        kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color | kCCVertexAttribFlag_TexCoords,
};
void ccGLEnableVertexAttribs(unsigned int flags);

// The texture the cache believes is bound on a unit, for tests.
GLuint ccGLBoundTexture2DForTesting(GLuint textureUnit);

}  // namespace cocos2d
