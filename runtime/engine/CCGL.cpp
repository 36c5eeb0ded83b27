/*
 * Implements the OpenGL ES C functions on top of the shared GLStateRecorder, so engine code that
 * makes plain GL calls ends up changing or reading the recorder's state. A typical function first
 * writes its name and chosen arguments to the call log through logCall, then hands the arguments
 * on; queries and the vertex attribute functions leave no log line. The append overloads turn each
 * argument into text, picked by the argument's type. No state is kept here: textures, shaders,
 * programs, bindings and errors are all asked of the recorder. A few functions only log or give a
 * fixed answer, so their effect can't be read back.
 */
#include "CCGL.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <type_traits>

#include "GLStateRecorder.h"

using cocos2d::GLStateRecorder;

namespace {

GLStateRecorder& gl() {
    return GLStateRecorder::shared();
}

// Arguments of a logged call, formatted only while the call log is on: the client draws
// thousands of calls a frame and nobody reads their text.
struct Hex {
    // GLenum is a plain unsigned integer, so passed bare to logCall it would pick the integer
    // overload and print in decimal: GL_TEXTURE_2D as 3553 instead of 0x0DE1. Wrapping it in a
    // type of its own selects the hex form.
    unsigned int value;
};
// A capability for glEnable and glDisable, logged by name for the ones listed in its append
// overload and in hex otherwise.
struct Cap {
    GLenum value;
};
// A value shown by its GL name when it is the one named, else in hex.
struct Named {
    GLenum value;
    GLenum named;
    const char* name;
};
// A texture unit enum, logged as its index counted from GL_TEXTURE0.
struct TextureUnit {
    GLenum value;
};

// Pads to at least four digits, so 0xDE1 reads 0x0DE1. A 32-bit value needs at most ten characters
// and the terminator, which fits the buffer.
void appendHex(std::string& line, unsigned int value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    line += text;
}

void append(std::string& line, Hex argument) {
    appendHex(line, argument.value);
}

void append(std::string& line, Named argument) {
    if (argument.value == argument.named) {
        line += argument.name;
    } else {
        appendHex(line, argument.value);
    }
}

void append(std::string& line, Cap argument) {
    switch (argument.value) {
        case GL_SCISSOR_TEST:
            line += "GL_SCISSOR_TEST";
            break;
        case GL_BLEND:
            line += "GL_BLEND";
            break;
        case GL_DEPTH_TEST:
            line += "GL_DEPTH_TEST";
            break;
        default:
            appendHex(line, argument.value);
    }
}

void append(std::string& line, TextureUnit argument) {
    line += "GL_TEXTURE";
    // The subtraction is done in signed 64 bits: 0x84C3 gives GL_TEXTURE3, and a value below
    // GL_TEXTURE0 shows as a negative index instead of wrapping to a huge one.
    line += std::to_string(static_cast<long long>(argument.value) - GL_TEXTURE0);
}

void append(std::string& line, const char* text) {
    // Appending a null pointer to a std::string is undefined, so a null name adds nothing.
    line += text != nullptr ? text : "";
}

void append(std::string& line, double value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 1.0 is logged as 1 and 0.5 as 0.5.
    // Expected log texts have to use this form.
    std::snprintf(text, sizeof text, "%g", value);
    line += text;
}

// Takes the integer types of GL (names, sizes, locations). The constraint keeps floating-point
// values out, so they go to the double overload. Widening to 64 bits keeps a large GLuint
// positive.
template <typename Integer>
requires std::is_integral_v<Integer>
void append(std::string& line, Integer value) {
    line += std::to_string(static_cast<long long>(value));
}

// "glName(a, b, c)" into the recorder's call log, while a test keeps one.
template <typename... Args>
void logCall(const char* name, Args... args) {
    // Checked before any text is built, so with the log off a call costs only this test and the
    // copying of its small arguments.
    if (!gl().isCallLogEnabled()) {
        return;
    }
    std::string line = name;
    line += '(';
    bool first = true;
    // Runs once per argument, left to right, and puts the comma before all but the first:
    // glViewport(0, 0, 640, 960). With no arguments, as from glCreateProgram, the fold is empty
    // and the lambda is never called, hence maybe_unused.
    [[maybe_unused]] auto appendArgument = [&](auto argument) {
        if (!first) {
            line += ", ";
        }
        // The overloads for numbers and text must stand above this template: argument-dependent
        // lookup finds nothing for built-in types, so one declared further down would not be
        // considered.
        append(line, argument);
        first = false;
    };
    (appendArgument(args), ...);
    line += ')';
    gl().logCall(std::move(line));
}

}  // namespace

void glGenTextures(GLsizei n, GLuint* textures) {
    gl().genTextures(n, textures);
    logCall("glGenTextures", n);
}

void glDeleteTextures(GLsizei n, const GLuint* textures) {
    // The first name is read only when the count says there is one. The log shows the count and
    // that first name, not the rest of the list.
    if (n > 0) {
        logCall("glDeleteTextures", n, textures[0]);
    } else {
        logCall("glDeleteTextures", n, "");
    }
    gl().deleteTextures(n, textures);
}

void glBindTexture(GLenum target, GLuint texture) {
    logCall("glBindTexture", Named{target, GL_TEXTURE_2D, "GL_TEXTURE_2D"}, texture);
    gl().bindTexture(target, texture);
}

void glActiveTexture(GLenum texture) {
    logCall("glActiveTexture", TextureUnit{texture});
    gl().activeTexture(texture);
}

void glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const GLvoid* pixels) {
    logCall("glTexImage2D", level, Hex{static_cast<GLenum>(internalformat)}, width, height, Hex{format},
            Hex{type});
    // Only the plain 2D target without a border reaches the recorder. Other calls still appear in
    // the log, but change no texture and raise no error from here.
    if (target != GL_TEXTURE_2D || border != 0) {
        return;
    }
    gl().texImage2D(level, internalformat, width, height, format, type, pixels);
}

void glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                     GLenum format, GLenum type, const GLvoid* pixels) {
    // The log line holds offsets and size only; level, format and type go to the recorder
    // unlogged.
    logCall("glTexSubImage2D", xoffset, yoffset, width, height);
    if (target != GL_TEXTURE_2D) {
        return;
    }
    gl().texSubImage2D(level, xoffset, yoffset, width, height, format, type, pixels);
}

void glTexParameteri(GLenum target, GLenum pname, GLint param) {
    logCall("glTexParameteri", Hex{pname}, Hex{static_cast<GLenum>(param)});
    // The target is not passed on, so the recorder can't tell which target the parameter was meant
    // for.
    gl().texParameteri(pname, param);
}

void glPixelStorei(GLenum pname, GLint param) {
    logCall("glPixelStorei", Named{pname, GL_UNPACK_ALIGNMENT, "GL_UNPACK_ALIGNMENT"}, param);
    gl().pixelStorei(pname, param);
}

void glGenerateMipmap(GLenum target) {
    // Leaves a log line and nothing else: no mipmap levels are made and the recorder's state stays
    // as it was.
    logCall("glGenerateMipmap");
}

void glEnable(GLenum cap) {
    logCall("glEnable", Cap{cap});
    gl().enable(cap, true);
}

void glDisable(GLenum cap) {
    logCall("glDisable", Cap{cap});
    gl().enable(cap, false);
}

GLboolean glIsEnabled(GLenum cap) {
    return gl().isEnabled(cap) ? GL_TRUE : GL_FALSE;
}

void glGetIntegerv(GLenum pname, GLint* params) {
    gl().getIntegerv(pname, params);
}

GLenum glGetError() {
    return gl().takeError();
}

void glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    logCall("glScissor", x, y, width, height);
    gl().scissor(x, y, width, height);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    logCall("glViewport", x, y, width, height);
    gl().setViewport(x, y, width, height);
}

void glBlendFunc(GLenum sfactor, GLenum dfactor) {
    logCall("glBlendFunc", Hex{sfactor}, Hex{dfactor});
    gl().setBlendFunc(sfactor, dfactor);
}

void glLineWidth(GLfloat width) {
    logCall("glLineWidth", static_cast<double>(width));
    gl().setLineWidth(width);
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    // The colour goes to the log only. The recorder isn't told of it, so glClear passes on just
    // its mask.
    logCall("glClearColor", static_cast<double>(red), static_cast<double>(green), static_cast<double>(blue),
            static_cast<double>(alpha));
}

void glClear(GLbitfield mask) {
    logCall("glClear", Hex{mask});
    gl().clearBuffers(mask);
}

GLuint glCreateShader(GLenum type) {
    logCall("glCreateShader", type == GL_VERTEX_SHADER ? "GL_VERTEX_SHADER" : "GL_FRAGMENT_SHADER");
    return gl().createShader(type);
}

void glShaderSource(GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length) {
    logCall("glShaderSource", shader, count);
    gl().shaderSource(shader, count, string, length);
}

void glCompileShader(GLuint shader) {
    logCall("glCompileShader", shader);
    gl().compileShader(shader);
}

void glGetShaderiv(GLuint shader, GLenum pname, GLint* params) {
    gl().getShaderiv(shader, pname, params);
}

void glGetShaderInfoLog(GLuint shader, GLsizei bufsize, GLsizei* length, GLchar* infolog) {
    gl().getShaderInfoLog(shader, bufsize, length, infolog);
}

// Copies the stored source in the GL manner: cut to the buffer, terminated, with the length
// excluding the terminator. An unknown shader counts as having empty source.
void glGetShaderSource(GLuint shader, GLsizei bufsize, GLsizei* length, GLchar* source) {
    const cocos2d::GLShaderObject* object = gl().shader(shader);
    const std::string text = object == nullptr ? std::string() : object->source;
    GLsizei written = 0;
    // Without a buffer, or with a size of zero or less, nothing is written and the length reported
    // is 0. The test also keeps bufsize - 1 from going negative before its cast to size_t.
    if (source != nullptr && bufsize > 0) {
        // One byte is held back for the terminator: eight characters of source and a bufsize of 5
        // give min(8, 4) = 4 characters, the terminator at index 4 and a length of 4.
        written = static_cast<GLsizei>(std::min<size_t>(text.size(), static_cast<size_t>(bufsize - 1)));
        // std::string::copy writes no terminator, so the next line has to add it.
        text.copy(source, static_cast<size_t>(written));
        source[written] = '\0';
    }
    if (length != nullptr) {
        *length = written;
    }
}

void glDeleteShader(GLuint shader) {
    logCall("glDeleteShader", shader);
    gl().deleteShader(shader);
}

GLuint glCreateProgram() {
    logCall("glCreateProgram");
    return gl().createProgram();
}

void glAttachShader(GLuint program, GLuint shader) {
    logCall("glAttachShader", program, shader);
    gl().attachShader(program, shader);
}

void glBindAttribLocation(GLuint program, GLuint index, const GLchar* name) {
    logCall("glBindAttribLocation", program, index, name);
    gl().bindAttribLocation(program, index, name);
}

void glLinkProgram(GLuint program) {
    logCall("glLinkProgram", program);
    gl().linkProgram(program);
}

void glGetProgramiv(GLuint program, GLenum pname, GLint* params) {
    gl().getProgramiv(program, pname, params);
}

void glGetProgramInfoLog(GLuint program, GLsizei bufsize, GLsizei* length, GLchar* infolog) {
    gl().getProgramInfoLog(program, bufsize, length, infolog);
}

void glDeleteProgram(GLuint program) {
    logCall("glDeleteProgram", program);
    gl().deleteProgram(program);
}

void glUseProgram(GLuint program) {
    logCall("glUseProgram", program);
    gl().useProgram(program);
}

GLint glGetUniformLocation(GLuint program, const GLchar* name) {
    return gl().getUniformLocation(program, name);
}

GLint glGetAttribLocation(GLuint program, const GLchar* name) {
    return gl().getAttribLocation(program, name);
}

namespace {

// Logs the function name and location, such as glUniform4fv(3), but not the values. The log is
// tested here as well as in logCall, because the name would otherwise be joined for each uniform
// set while nobody logs.
void logUniformCall(const char* kind, GLint location) {
    if (gl().isCallLogEnabled()) {
        logCall(("glUniform" + std::string(kind)).c_str(), location);
    }
}

// Common path of the integer uniforms. n is the total number of values, not of vectors; the float
// half of the recorder's call is left null and 0.
void uniformInts(GLint location, const char* kind, GLsizei count, const GLint* values, size_t n) {
    logUniformCall(kind, location);
    gl().uniform(location, kind, count, values, n, nullptr, 0);
}

// The float counterpart, also used by the matrices; here the integer half is null and 0.
void uniformFloats(GLint location, const char* kind, GLsizei count, const GLfloat* values, size_t n) {
    logUniformCall(kind, location);
    gl().uniform(location, kind, count, nullptr, 0, values, n);
}

// Total values in an array uniform: two 4x4 matrices give 2 * 16 = 32. A negative count gives 0,
// as casting it to size_t would turn it into an enormous length.
size_t elements(GLsizei count, size_t perElement) {
    return count > 0 ? static_cast<size_t>(count) * perElement : 0;
}

}  // namespace

void glUniform1i(GLint location, GLint x) {
    // The scalar forms wrap their arguments in a local array to share the path of the array forms.
    // It is gone once the function returns, so the pointer is valid only during the call.
    const GLint v[] = {x};
    uniformInts(location, "1i", 1, v, 1);
}
void glUniform2i(GLint location, GLint x, GLint y) {
    const GLint v[] = {x, y};
    uniformInts(location, "2i", 1, v, 2);
}
void glUniform3i(GLint location, GLint x, GLint y, GLint z) {
    const GLint v[] = {x, y, z};
    uniformInts(location, "3i", 1, v, 3);
}
void glUniform4i(GLint location, GLint x, GLint y, GLint z, GLint w) {
    const GLint v[] = {x, y, z, w};
    uniformInts(location, "4i", 1, v, 4);
}
void glUniform1f(GLint location, GLfloat x) {
    const GLfloat v[] = {x};
    uniformFloats(location, "1f", 1, v, 1);
}
void glUniform2f(GLint location, GLfloat x, GLfloat y) {
    const GLfloat v[] = {x, y};
    uniformFloats(location, "2f", 1, v, 2);
}
void glUniform3f(GLint location, GLfloat x, GLfloat y, GLfloat z) {
    const GLfloat v[] = {x, y, z};
    uniformFloats(location, "3f", 1, v, 3);
}
void glUniform4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    const GLfloat v[] = {x, y, z, w};
    uniformFloats(location, "4f", 1, v, 4);
}
void glUniform1iv(GLint location, GLsizei count, const GLint* v) {
    uniformInts(location, "1iv", count, v, elements(count, 1));
}
void glUniform2iv(GLint location, GLsizei count, const GLint* v) {
    uniformInts(location, "2iv", count, v, elements(count, 2));
}
void glUniform3iv(GLint location, GLsizei count, const GLint* v) {
    uniformInts(location, "3iv", count, v, elements(count, 3));
}
void glUniform4iv(GLint location, GLsizei count, const GLint* v) {
    uniformInts(location, "4iv", count, v, elements(count, 4));
}
void glUniform1fv(GLint location, GLsizei count, const GLfloat* v) {
    uniformFloats(location, "1fv", count, v, elements(count, 1));
}
void glUniform2fv(GLint location, GLsizei count, const GLfloat* v) {
    uniformFloats(location, "2fv", count, v, elements(count, 2));
}
void glUniform3fv(GLint location, GLsizei count, const GLfloat* v) {
    uniformFloats(location, "3fv", count, v, elements(count, 3));
}
void glUniform4fv(GLint location, GLsizei count, const GLfloat* v) {
    uniformFloats(location, "4fv", count, v, elements(count, 4));
}
// In the matrix forms transpose is neither used nor logged; values are handed on in the order
// given. The elements per matrix are 4, 9 and 16.
void glUniformMatrix2fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    uniformFloats(location, "Matrix2fv", count, value, elements(count, 4));
}
void glUniformMatrix3fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    uniformFloats(location, "Matrix3fv", count, value, elements(count, 9));
}
void glUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    uniformFloats(location, "Matrix4fv", count, value, elements(count, 16));
}

void glEnableVertexAttribArray(GLuint index) {
    gl().enableVertexAttribArray(index, true);
}

void glDisableVertexAttribArray(GLuint index) {
    gl().enableVertexAttribArray(index, false);
}

void glVertexAttribPointer(GLuint indx, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                           const GLvoid* ptr) {
    gl().vertexAttribPointer(indx, size, type, normalized, stride, ptr);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    logCall("glDrawArrays", Hex{mode}, first, count);
    gl().drawArrays(mode, first, count);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices) {
    // The index type and pointer go to the recorder but not to the log.
    logCall("glDrawElements", Hex{mode}, count);
    gl().drawElements(mode, count, type, indices);
}

void glGenFramebuffers(GLsizei n, GLuint* framebuffers) {
    gl().genFramebuffers(n, framebuffers);
    logCall("glGenFramebuffers", n);
}

void glDeleteFramebuffers(GLsizei n, const GLuint* framebuffers) {
    logCall("glDeleteFramebuffers", n);
    gl().deleteFramebuffers(n, framebuffers);
}

void glBindFramebuffer(GLenum target, GLuint framebuffer) {
    logCall("glBindFramebuffer", framebuffer);
    // The target is dropped: the recorder is given only the framebuffer name.
    gl().bindFramebuffer(framebuffer);
}

void glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level) {
    logCall("glFramebufferTexture2D", texture);
    // Only the texture name is handed on; attachment, texture target and level are neither
    // recorded nor logged.
    gl().framebufferTexture2D(texture);
}

GLenum glCheckFramebufferStatus(GLenum target) {
    // A fixed answer that doesn't look at what is bound or attached, so callers' paths for an
    // incomplete framebuffer are not taken.
    return GL_FRAMEBUFFER_COMPLETE;
}
