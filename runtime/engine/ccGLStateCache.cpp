/*
 * Remembers the last program, blend function, texture bindings and vertex attributes sent to GL
 * and forwards only calls that change them. All functions share one StateCache, which starts with
 * values that force the first program, unit and blend calls through. Each setter compares, stores
 * and then calls GL, so the cache is right only while GL is changed through these functions; after
 * an outside change, call ccGLInvalidateStateCache.
 */
#include "ccGLStateCache.h"

#include "CCCommon.h"
#include "GLStateRecorder.h"

namespace cocos2d {

namespace {

struct StateCache {
    // The all-ones value marks a setting as unknown. It matches no ordinary name or factor, so the
    // first real request differs and reaches GL.
    GLuint program = static_cast<GLuint>(-1);
    GLuint activeUnit = static_cast<GLuint>(-1);
    GLuint boundTextures[kCCMaxActiveTexture] = {};
    GLenum blendSource = static_cast<GLenum>(-1);
    GLenum blendDestination = static_cast<GLenum>(-1);
    unsigned int attributeFlags = 0;
};

StateCache& cache() {
    static StateCache state;
    return state;
}

// Runs only when a bind is really needed. A skipped bind leaves the active unit where it was, so
// callers cannot assume that their unit is active afterwards.
void activateUnit(GLuint unit) {
    if (cache().activeUnit != unit) {
        cache().activeUnit = unit;
        glActiveTexture(GL_TEXTURE0 + unit);
    }
}

}  // namespace

void ccGLInvalidateStateCache() {
    cache() = StateCache();
}

void ccGLUseProgram(GLuint program) {
    if (program != cache().program) {
        cache().program = program;
        glUseProgram(program);
    }
}

void ccGLDeleteProgram(GLuint program) {
    // GL may hand out a deleted name again, and a cache that still held it would make
    // ccGLUseProgram skip the new program.
    if (program == cache().program) {
        cache().program = static_cast<GLuint>(-1);
    }
    glDeleteProgram(program);
}

void ccGLBlendFunc(GLenum sfactor, GLenum dfactor) {
    if (sfactor != cache().blendSource || dfactor != cache().blendDestination) {
        cache().blendSource = sfactor;
        cache().blendDestination = dfactor;
        // Blending off for the opaque function saves the device a read of the frame buffer.
        if (sfactor == GL_ONE && dfactor == GL_ZERO) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            glBlendFunc(sfactor, dfactor);
        }
    }
}

void ccGLBlendResetToCache() {
    const GLenum source = cache().blendSource;
    const GLenum destination = cache().blendDestination;
    // Clearing one cached factor is enough to make the comparison in ccGLBlendFunc fail, so the
    // function is sent again even if unchanged. Both factors are copied beforehand, and unknown
    // ones fall back to the defaults.
    cache().blendSource = static_cast<GLenum>(-1);
    ccGLBlendFunc(source == static_cast<GLenum>(-1) ? CC_BLEND_SRC : source,
                  destination == static_cast<GLenum>(-1) ? CC_BLEND_DST : destination);
}

void ccGLBindTexture2D(GLuint textureId) {
    ccGLBindTexture2DN(0, textureId);
}

void ccGLBindTexture2DN(GLuint textureUnit, GLuint textureId) {
    if (textureUnit >= kCCMaxActiveTexture) {
        CCLog("ccGLBindTexture2DN: texture unit %u is out of range", textureUnit);
        return;
    }
    if (cache().boundTextures[textureUnit] != textureId) {
        cache().boundTextures[textureUnit] = textureId;
        activateUnit(textureUnit);
        glBindTexture(GL_TEXTURE_2D, textureId);
    }
}

void ccGLDeleteTexture(GLuint textureId) {
    ccGLDeleteTextureN(0, textureId);
}

void ccGLDeleteTextureN(GLuint textureUnit, GLuint textureId) {
    // The unit is only checked for range; the deletion itself clears the texture from all tracked
    // units.
    if (textureUnit >= kCCMaxActiveTexture) {
        CCLog("ccGLDeleteTextureN: texture unit %u is out of range", textureUnit);
        return;
    }
    // GL unbinds a deleted texture from every unit; the cache forgets it on every unit too, or a
    // new texture given the same name would never be bound.
    for (GLuint& bound : cache().boundTextures) {
        if (bound == textureId) {
            bound = 0;
        }
    }
    glDeleteTextures(1, &textureId);
}

void ccGLEnableVertexAttribs(unsigned int flags) {
    // XOR leaves the bits that differ: with 110 cached and 011 requested, changed is 101, so
    // position is enabled, texture coordinates are disabled and colour is left alone.
    const unsigned int changed = flags ^ cache().attributeFlags;
    // The order must match the flag bits, because bit i selects slots[i].
    const unsigned int slots[] = {kCCVertexAttrib_Position, kCCVertexAttrib_Color, kCCVertexAttrib_TexCoords};
    for (unsigned int i = 0; i < 3; ++i) {
        const unsigned int flag = 1u << i;
        if ((changed & flag) != 0) {
            if ((flags & flag) != 0) {
                glEnableVertexAttribArray(slots[i]);
            } else {
                glDisableVertexAttribArray(slots[i]);
            }
        }
    }
    cache().attributeFlags = flags;
}

GLuint ccGLBoundTexture2DForTesting(GLuint textureUnit) {
    // An out-of-range unit gives 0, the same answer as a unit with no texture.
    return textureUnit < kCCMaxActiveTexture ? cache().boundTextures[textureUnit] : 0;
}

}  // namespace cocos2d
