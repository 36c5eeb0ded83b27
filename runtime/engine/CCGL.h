/*
 * Gives the code the GL types, constants and function declarations it is compiled against,
 * together with the engine's default blend factors. Shaders are created, given a source and
 * compiled, then attached to a program and linked; with the program in use, uniforms and vertex
 * arrays are set before a draw call. The functions have C++ linkage, so callers need this header's
 * declarations to link with their definitions.
 */
#pragma once

#include <cstddef>

// The OpenGL ES 2.0 surface the engine and the system's code call. No GL library exists on this
// machine: every function here is answered by the engine's GL state recorder
// (GLStateRecorder.h), which keeps the state a GL context would keep and the draws it would make.
typedef unsigned int GLenum;
// One byte holding GL_TRUE or GL_FALSE, not a C++ bool.
typedef unsigned char GLboolean;
typedef unsigned int GLbitfield;
typedef signed char GLbyte;
typedef unsigned char GLubyte;
typedef int GLint;
typedef unsigned int GLuint;
typedef short GLshort;
typedef unsigned short GLushort;
// Signed, so a negative count can be passed; the uniform array functions treat one as 0 elements.
typedef int GLsizei;
typedef float GLfloat;
typedef float GLclampf;
typedef char GLchar;
typedef void GLvoid;
// As wide as a pointer, unlike GLsizei, which stays an int on 64-bit systems too.
typedef std::ptrdiff_t GLsizeiptr;
typedef std::ptrdiff_t GLintptr;

#ifndef GL_ONE
// The whole block depends on GL_ONE alone: where another header has already defined it, that
// header has to supply all the constants down to the #endif.
#define GL_FALSE 0
#define GL_TRUE 1
#define GL_ZERO 0
#define GL_ONE 1
#define GL_SRC_COLOR 0x0300
#define GL_ONE_MINUS_SRC_COLOR 0x0301
#define GL_SRC_ALPHA 0x0302
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#define GL_DST_ALPHA 0x0304
#define GL_ONE_MINUS_DST_ALPHA 0x0305
#define GL_DST_COLOR 0x0306
#define GL_ONE_MINUS_DST_COLOR 0x0307

// Several constants share the value 0 (GL_NO_ERROR, GL_FALSE, GL_ZERO, GL_POINTS), so a number in
// a log means something only together with its parameter.
#define GL_NO_ERROR 0
#define GL_INVALID_ENUM 0x0500
#define GL_INVALID_VALUE 0x0501
#define GL_INVALID_OPERATION 0x0502

// The mode decides how many vertices a shape needs: two triangles forming a quad take 6 with
// GL_TRIANGLES but 4 with GL_TRIANGLE_STRIP.
#define GL_POINTS 0x0000
#define GL_LINES 0x0001
#define GL_LINE_LOOP 0x0002
#define GL_LINE_STRIP 0x0003
#define GL_TRIANGLES 0x0004
#define GL_TRIANGLE_STRIP 0x0005
#define GL_TRIANGLE_FAN 0x0006

#define GL_BLEND 0x0BE2
#define GL_DEPTH_TEST 0x0B71
#define GL_SCISSOR_TEST 0x0C11
#define GL_SCISSOR_BOX 0x0C10
#define GL_VIEWPORT 0x0BA2
#define GL_UNPACK_ALIGNMENT 0x0CF5
#define GL_PACK_ALIGNMENT 0x0D05
#define GL_MAX_TEXTURE_SIZE 0x0D33
#define GL_TEXTURE_BINDING_2D 0x8069
#define GL_ACTIVE_TEXTURE 0x84E0
#define GL_CURRENT_PROGRAM 0x8B8D
#define GL_FRAMEBUFFER_BINDING 0x8CA6
#define GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS 0x8B4D

#define GL_BYTE 0x1400
#define GL_UNSIGNED_BYTE 0x1401
#define GL_SHORT 0x1402
#define GL_UNSIGNED_SHORT 0x1403
#define GL_INT 0x1404
#define GL_UNSIGNED_INT 0x1405
#define GL_FLOAT 0x1406
// The packed types put a whole pixel in 16 bits, for example 5 + 6 + 5 for red, green and blue.
#define GL_UNSIGNED_SHORT_4_4_4_4 0x8033
#define GL_UNSIGNED_SHORT_5_5_5_1 0x8034
#define GL_UNSIGNED_SHORT_5_6_5 0x8363

#define GL_ALPHA 0x1906
#define GL_RGB 0x1907
#define GL_RGBA 0x1908
#define GL_LUMINANCE 0x1909
#define GL_LUMINANCE_ALPHA 0x190A

#define GL_TEXTURE_2D 0x0DE1
// Texture units are counted from here: unit 2 is GL_TEXTURE0 + 2, or 0x84C2. Sampler uniforms take
// the plain unit number instead.
#define GL_TEXTURE0 0x84C0
#define GL_TEXTURE_MAG_FILTER 0x2800
#define GL_TEXTURE_MIN_FILTER 0x2801
#define GL_TEXTURE_WRAP_S 0x2802
#define GL_TEXTURE_WRAP_T 0x2803
#define GL_NEAREST 0x2600
#define GL_LINEAR 0x2601
#define GL_LINEAR_MIPMAP_NEAREST 0x2701
#define GL_REPEAT 0x2901
#define GL_CLAMP_TO_EDGE 0x812F

// Separate bits, to be joined with | in one glClear.
#define GL_COLOR_BUFFER_BIT 0x00004000
#define GL_DEPTH_BUFFER_BIT 0x00000100
#define GL_STENCIL_BUFFER_BIT 0x00000400

#define GL_FRAGMENT_SHADER 0x8B30
#define GL_VERTEX_SHADER 0x8B31
#define GL_COMPILE_STATUS 0x8B81
#define GL_LINK_STATUS 0x8B82
// Both lengths count the terminating null character, so a buffer of that size holds the whole
// text.
#define GL_INFO_LOG_LENGTH 0x8B84
#define GL_SHADER_SOURCE_LENGTH 0x8B88

#define GL_FRAMEBUFFER 0x8D40
#define GL_COLOR_ATTACHMENT0 0x8CE0
#define GL_FRAMEBUFFER_COMPLETE 0x8CD5
#endif

// The engine's default blending for textures with premultiplied alpha.
#define CC_BLEND_SRC GL_ONE
// The source colour is already multiplied by its alpha, so it is added as it is: half transparent
// red (0.5, 0, 0, 0.5) over white gives 0.5 + 1 × 0.5 = 1 for red and 0.5 for green and blue.
#define CC_BLEND_DST GL_ONE_MINUS_SRC_ALPHA

// Textures.
void glGenTextures(GLsizei n, GLuint* textures);
void glDeleteTextures(GLsizei n, const GLuint* textures);
void glBindTexture(GLenum target, GLuint texture);
void glActiveTexture(GLenum texture);
void glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const GLvoid* pixels);
// Replaces part of an existing texture image, so glTexImage2D has to come first.
void glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                     GLenum format, GLenum type, const GLvoid* pixels);
void glTexParameteri(GLenum target, GLenum pname, GLint param);
void glPixelStorei(GLenum pname, GLint param);
void glGenerateMipmap(GLenum target);

// Fixed state.
void glEnable(GLenum cap);
void glDisable(GLenum cap);
GLboolean glIsEnabled(GLenum cap);
void glGetIntegerv(GLenum pname, GLint* params);
GLenum glGetError();
void glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void glBlendFunc(GLenum sfactor, GLenum dfactor);
void glLineWidth(GLfloat width);
void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
void glClear(GLbitfield mask);

// Shaders and programs.
GLuint glCreateShader(GLenum type);
// The strings are joined into one source. A null length means that each of them ends with a null
// character.
void glShaderSource(GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length);
void glCompileShader(GLuint shader);
void glGetShaderiv(GLuint shader, GLenum pname, GLint* params);
void glGetShaderInfoLog(GLuint shader, GLsizei bufsize, GLsizei* length, GLchar* infolog);
void glGetShaderSource(GLuint shader, GLsizei bufsize, GLsizei* length, GLchar* source);
void glDeleteShader(GLuint shader);
GLuint glCreateProgram();
void glAttachShader(GLuint program, GLuint shader);
// Takes effect at the program's next link, so it belongs before glLinkProgram.
void glBindAttribLocation(GLuint program, GLuint index, const GLchar* name);
void glLinkProgram(GLuint program);
void glGetProgramiv(GLuint program, GLenum pname, GLint* params);
void glGetProgramInfoLog(GLuint program, GLsizei bufsize, GLsizei* length, GLchar* infolog);
void glDeleteProgram(GLuint program);
void glUseProgram(GLuint program);
GLint glGetUniformLocation(GLuint program, const GLchar* name);
GLint glGetAttribLocation(GLuint program, const GLchar* name);
void glUniform1i(GLint location, GLint x);
void glUniform2i(GLint location, GLint x, GLint y);
void glUniform3i(GLint location, GLint x, GLint y, GLint z);
void glUniform4i(GLint location, GLint x, GLint y, GLint z, GLint w);
void glUniform1f(GLint location, GLfloat x);
void glUniform2f(GLint location, GLfloat x, GLfloat y);
void glUniform3f(GLint location, GLfloat x, GLfloat y, GLfloat z);
void glUniform4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
// In the array forms count is the number of vectors, not of scalars.
void glUniform1iv(GLint location, GLsizei count, const GLint* v);
void glUniform2iv(GLint location, GLsizei count, const GLint* v);
void glUniform3iv(GLint location, GLsizei count, const GLint* v);
void glUniform4iv(GLint location, GLsizei count, const GLint* v);
void glUniform1fv(GLint location, GLsizei count, const GLfloat* v);
void glUniform2fv(GLint location, GLsizei count, const GLfloat* v);
void glUniform3fv(GLint location, GLsizei count, const GLfloat* v);
void glUniform4fv(GLint location, GLsizei count, const GLfloat* v);
void glUniformMatrix2fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);
void glUniformMatrix3fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);
void glUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);

// Vertex arrays and drawing.
void glEnableVertexAttribArray(GLuint index);
void glDisableVertexAttribArray(GLuint index);
// Stride is the distance in bytes from one vertex to the next; 0 means that they are tightly
// packed.
void glVertexAttribPointer(GLuint indx, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                           const GLvoid* ptr);
void glDrawArrays(GLenum mode, GLint first, GLsizei count);
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices);

// Frame buffers (render textures).
void glGenFramebuffers(GLsizei n, GLuint* framebuffers);
void glDeleteFramebuffers(GLsizei n, const GLuint* framebuffers);
void glBindFramebuffer(GLenum target, GLuint framebuffer);
void glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level);
GLenum glCheckFramebufferStatus(GLenum target);
