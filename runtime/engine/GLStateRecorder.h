#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "CCAffineTransform.h"
#include "CCGL.h"
#include "CCGeometry.h"
#include "ccTypes.h"

namespace cocos2d {

// The engine's vertex attribute slots, as its shaders bind them.
enum {
    kCCVertexAttrib_Position = 0,
    kCCVertexAttrib_Color = 1,
    kCCVertexAttrib_TexCoords = 2,
    kCCVertexAttrib_MAX = 3,
};

struct GLBox {
    GLint x = 0;
    GLint y = 0;
    GLsizei width = 0;
    GLsizei height = 0;
    bool operator==(const GLBox&) const = default;
};

// One texture object: the last level-0 image uploaded, rows packed tightly (bottom row of the
// GL image first, which is the first row the caller passed).
struct GLTextureObject {
    GLsizei width = 0;
    GLsizei height = 0;
    GLenum format = 0;
    GLenum type = 0;
    std::vector<unsigned char> pixels;
    std::map<GLenum, GLint> parameters;
    unsigned int uploadCount = 0;
};

struct GLShaderObject {
    GLenum type = 0;
    std::string source;
    bool compiled = false;
    std::string infoLog;
};

// The values last given to a uniform: the call's kind ("1i", "4f", "4fv", "Matrix4fv"...), its
// element count and its numbers.
struct GLUniformValue {
    std::string kind;
    GLsizei count = 0;
    std::vector<GLint> ints;
    std::vector<GLfloat> floats;
};

struct GLProgramObject {
    std::vector<GLuint> shaders;
    // Looked up by the caller's text without making a string of it: the engine asks every draw.
    std::map<std::string, GLuint, std::less<>> attributeBindings;
    std::map<std::string, GLint, std::less<>> uniformLocations;
    std::map<GLint, GLUniformValue> uniformValues;
    bool linked = false;
    std::string infoLog;
};

// What one draw call drew and the state it drew with.
struct GLDrawCall {
    GLenum mode = 0;
    GLsizei count = 0;
    GLuint texture = 0;  // bound to unit 0
    GLuint program = 0;
    GLuint framebuffer = 0;  // 0 is the screen
    bool scissorEnabled = false;
    GLBox scissorBox;
    GLBox viewport;
    bool blendEnabled = false;
    ccBlendFunc blendFunc = {GL_ONE, GL_ZERO};
    GLfloat lineWidth = 1.0f;
    // Positions after the model-view transform (world points for nodes in the scene).
    std::vector<CCPoint> vertices;
    // The first vertex's colour attribute, else the program's "u_color", else white.
    ccColor4B color = {255, 255, 255, 255};
};

// The GL context of this machine: it keeps the state a GLES2 context keeps, checks what the
// device's driver would refuse, and records each draw with the state it saw. Tests read the
// state, the draw list and the call log.
//
// A long run draws without end, so the records are kept small: the draw list holds the draws
// since the director began the current frame, and the text call log is written only while a
// test turns it on.
//
// Uploads copy exactly the bytes GL would read from the caller's buffer (rows of width × pixel
// size, each starting on the unpack alignment), so a buffer shorter than the upload reads past
// its end where the sanitizer sees it. A format/type pair GLES2 does not allow, or an internal
// format that differs from the format, is GL_INVALID_OPERATION and uploads nothing.
//
// Compiling fails for an empty source or one with "#error"; linking fails unless a compiled
// vertex and fragment shader are attached. Linking gives each `uniform <type> <name>` of the
// sources a location, in order of appearance.
class GLStateRecorder {
public:
    static GLStateRecorder& shared();

    // Back to a fresh context: no objects, default state, nothing recorded, no call log.
    void resetForTesting();
    // Forgets the draws and calls recorded so far, keeping the objects and state.
    void clear();
    // The director starts a frame: the previous frame's draws are forgotten.
    void beginFrame() { m_drawCount = 0; }

    // The draws since the current frame began (or since clear() for draws made outside frames).
    std::span<const GLDrawCall> drawList() const { return {m_draws.data(), m_drawCount}; }
    // One line a call, "glBindTexture(GL_TEXTURE_2D, 3)", written only while the call log is
    // enabled (off in a fresh context); the oldest lines are dropped past kCallLogLimit.
    const std::vector<std::string>& calls() const { return m_calls; }
    void setCallLogEnabled(bool enabled) { m_callLogEnabled = enabled; }
    bool isCallLogEnabled() const { return m_callLogEnabled; }
    static constexpr size_t kCallLogLimit = 4096;

    // The model-view transform the next draws use; drawing nodes set it to their world transform.
    void setModelView(const CCAffineTransform& transform) { m_modelView = transform; }
    const CCAffineTransform& modelView() const { return m_modelView; }

    const GLTextureObject* texture(GLuint name) const;
    bool isTexture(GLuint name) const { return m_textures.count(name) != 0; }
    size_t textureCount() const { return m_textures.size(); }
    GLuint boundTexture(GLuint unit = 0) const;
    GLuint activeUnit() const { return m_activeUnit; }
    GLint unpackAlignment() const { return m_unpackAlignment; }
    bool isScissorEnabled() const { return m_scissorEnabled; }
    const GLBox& scissorBox() const { return m_scissorBox; }
    const GLBox& viewport() const { return m_viewport; }
    GLuint currentProgram() const { return m_currentProgram; }
    ccBlendFunc blendFunc() const { return m_blendFunc; }
    GLfloat lineWidth() const { return m_lineWidth; }
    GLuint boundFramebuffer() const { return m_framebuffer; }
    const GLProgramObject* program(GLuint name) const;
    size_t programCount() const { return m_programs.size(); }
    size_t shaderCount() const { return m_shaders.size(); }
    const GLShaderObject* shader(GLuint name) const;
    // The value last set on a uniform of a program, null when none was set.
    const GLUniformValue* uniformValue(GLuint program, std::string_view uniformName) const;
    // Framebuffer → colour texture attached to it.
    GLuint framebufferTexture(GLuint framebuffer) const;
    GLint maxTextureSize() const { return kMaxTextureSize; }
    static constexpr GLint kMaxTextureSize = 2048;
    static constexpr GLuint kTextureUnits = 16;
    // Bytes a pixel for an allowed format/type pair, 0 for a pair GLES2 refuses.
    static unsigned int bytesPerPixel(GLenum format, GLenum type);

    // The GL entry points (CCGL.h) come here.
    void genTextures(GLsizei n, GLuint* textures);
    void deleteTextures(GLsizei n, const GLuint* textures);
    void bindTexture(GLenum target, GLuint name);
    void activeTexture(GLenum unit);
    void texImage2D(GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                    GLenum type, const void* pixels);
    void texSubImage2D(GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                       GLenum type, const void* pixels);
    void texParameteri(GLenum pname, GLint param);
    void pixelStorei(GLenum pname, GLint param);
    void enable(GLenum cap, bool on);
    bool isEnabled(GLenum cap) const;
    void getIntegerv(GLenum pname, GLint* params) const;
    GLenum takeError();
    void scissor(GLint x, GLint y, GLsizei width, GLsizei height);
    void setViewport(GLint x, GLint y, GLsizei width, GLsizei height);
    void setBlendFunc(GLenum src, GLenum dst);
    void setLineWidth(GLfloat width);
    void clearBuffers(GLbitfield mask);
    GLuint createShader(GLenum type);
    void shaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths);
    void compileShader(GLuint shader);
    void getShaderiv(GLuint shader, GLenum pname, GLint* params) const;
    void getShaderInfoLog(GLuint shader, GLsizei bufsize, GLsizei* length, GLchar* infolog) const;
    void deleteShader(GLuint shader);
    GLuint createProgram();
    void attachShader(GLuint program, GLuint shader);
    void bindAttribLocation(GLuint program, GLuint index, const GLchar* name);
    void linkProgram(GLuint program);
    void getProgramiv(GLuint program, GLenum pname, GLint* params) const;
    void getProgramInfoLog(GLuint program, GLsizei bufsize, GLsizei* length, GLchar* infolog) const;
    void deleteProgram(GLuint program);
    void useProgram(GLuint program);
    GLint getUniformLocation(GLuint program, const GLchar* name) const;
    GLint getAttribLocation(GLuint program, const GLchar* name) const;
    void uniform(GLint location, const char* kind, GLsizei count, const GLint* ints, size_t intCount,
                 const GLfloat* floats, size_t floatCount);
    void enableVertexAttribArray(GLuint index, bool on);
    void vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                             const void* pointer);
    void drawArrays(GLenum mode, GLint first, GLsizei count);
    void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
    void genFramebuffers(GLsizei n, GLuint* framebuffers);
    void deleteFramebuffers(GLsizei n, const GLuint* framebuffers);
    void bindFramebuffer(GLuint framebuffer);
    void framebufferTexture2D(GLuint texture);

    void logCall(std::string line);

private:
    GLStateRecorder() = default;

    struct VertexAttribute {
        bool enabled = false;
        GLint size = 4;
        GLenum type = GL_FLOAT;
        GLboolean normalized = GL_FALSE;
        GLsizei stride = 0;
        const void* pointer = nullptr;
    };

    void setError(GLenum error);
    // Records a draw of the vertices in m_drawIndices.
    void recordDraw(GLenum mode);
    bool readPosition(unsigned int vertex, CCPoint& position) const;
    bool readColor(unsigned int vertex, ccColor4B& color) const;
    GLTextureObject* boundTextureObject();
    void noteTextureName(GLuint name, bool live);
    bool isLiveTextureName(GLuint name) const {
        return name < m_liveTextureNames.size() && m_liveTextureNames[name];
    }

    // Hashed: every draw binds its texture, and a scene has hundreds of them.
    std::unordered_map<GLuint, GLTextureObject> m_textures;
    // One bit a texture name ever made, set while it names an object: a bind asks this rather
    // than the objects, which a frame's hundreds of binds would each miss in the cache.
    std::vector<bool> m_liveTextureNames;
    std::map<GLuint, GLShaderObject> m_shaders;
    std::map<GLuint, GLProgramObject> m_programs;
    std::map<GLuint, GLuint> m_framebuffers;
    GLuint m_nextTexture = 1;
    GLuint m_nextObject = 1;
    GLuint m_nextFramebuffer = 1;
    GLuint m_boundTextures[kTextureUnits] = {};
    GLuint m_activeUnit = 0;
    GLint m_unpackAlignment = 4;
    GLint m_packAlignment = 4;
    bool m_scissorEnabled = false;
    bool m_blendEnabled = false;
    bool m_depthTestEnabled = false;
    GLBox m_scissorBox;
    GLBox m_viewport;
    ccBlendFunc m_blendFunc = {GL_ONE, GL_ZERO};
    GLfloat m_lineWidth = 1.0f;
    GLuint m_currentProgram = 0;
    // The object of m_currentProgram (map nodes stay put), null for program 0.
    GLProgramObject* m_currentProgramObject = nullptr;
    GLuint m_framebuffer = 0;
    GLenum m_error = GL_NO_ERROR;
    VertexAttribute m_attributes[kCCVertexAttrib_MAX];
    CCAffineTransform m_modelView = CCAffineTransformMakeIdentity();
    // The frame's draws are the first m_drawCount; the slots past them keep their vertex storage,
    // so that a frame as busy as the last one allocates nothing.
    std::vector<GLDrawCall> m_draws;
    size_t m_drawCount = 0;
    std::vector<unsigned int> m_drawIndices;
    bool m_callLogEnabled = false;
    std::vector<std::string> m_calls;
};

inline GLStateRecorder& GLStateRecorder::shared() {
    // Inline: every GL call of every draw comes through here.
    static GLStateRecorder recorder;
    return recorder;
}

}  // namespace cocos2d
