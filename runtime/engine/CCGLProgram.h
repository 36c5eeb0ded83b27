#pragma once

#include <string>

#include "CCGL.h"
#include "CCObject.h"

namespace cocos2d {

// Names of the engine's attributes and built-in uniforms, as its shaders spell them.
#define kCCAttributeNameColor "a_color"
#define kCCAttributeNamePosition "a_position"
#define kCCAttributeNameTexCoord "a_texCoord"
#define kCCUniformPMatrix_s "CC_PMatrix"
#define kCCUniformMVMatrix_s "CC_MVMatrix"
#define kCCUniformMVPMatrix_s "CC_MVPMatrix"
#define kCCUniformTime_s "CC_Time"
#define kCCUniformSinTime_s "CC_SinTime"
#define kCCUniformCosTime_s "CC_CosTime"
#define kCCUniformRandom01_s "CC_Random01"
#define kCCUniformSampler_s "CC_Texture0"

enum {
    kCCUniformPMatrix,
    kCCUniformMVMatrix,
    kCCUniformMVPMatrix,
    kCCUniformTime,
    kCCUniformSinTime,
    kCCUniformCosTime,
    kCCUniformRandom01,
    kCCUniformSampler,
    kCCUniform_MAX,
};

// A GL shader program: two shaders compiled with the engine's built-in uniform declarations put
// in front of their sources, attributes bound by name, linked, used through the binding cache.
// Every uniform setter passes exactly the number of values its count says to GL.
class CCGLProgram : public CCObject {
public:
    CCGLProgram();
    ~CCGLProgram() override;

    // False (logged) for a null source or a shader that does not compile.
    bool initWithVertexShaderByteArray(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
    // The files are resolved and read through the file utilities; a missing one is false.
    bool initWithVertexShaderFilename(const char* vShaderFilename, const char* fShaderFilename);
    void addAttribute(const char* attributeName, GLuint index);
    // The link status is always checked; a failed link deletes the program (false, logged).
    bool link();
    void use();
    // Looks up the built-in uniforms and points the sampler at unit 0.
    void updateUniforms();
    // -1 for a null name or one the program lacks.
    GLint getUniformLocationForName(const char* name) const;

    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith2i(GLint location, GLint i1, GLint i2);
    void setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3);
    void setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4);
    void setUniformLocationWith2iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith3iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith4iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2);
    void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith2fv(GLint location, GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWith3fv(GLint location, GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWith4fv(GLint location, GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWithMatrix4fv(GLint location, GLfloat* matrixArray, unsigned int numberOfMatrices);
    // The projection, model-view and their product, from the window size and the model-view the
    // drawing node set.
    void setUniformsForBuiltins();

    const char* vertexShaderLog() const { return m_vertexShaderLog.c_str(); }
    const char* fragmentShaderLog() const { return m_fragmentShaderLog.c_str(); }
    const char* programLog() const { return m_programLog.c_str(); }
    // Deletes the GL objects; the program can be initialised again.
    void reset();
    GLuint getProgram() const { return m_uProgram; }

    // Programs alive in the process, for tests of who deletes what.
    static unsigned int liveCount() { return s_liveCount; }

private:
    bool compileShader(GLuint* shader, GLenum type, const GLchar* source, std::string& log);
    static std::string shaderLog(GLuint shader);

    GLuint m_uProgram = 0;
    GLuint m_uVertShader = 0;
    GLuint m_uFragShader = 0;
    GLint m_uUniforms[kCCUniform_MAX] = {-1, -1, -1, -1, -1, -1, -1, -1};
    std::string m_vertexShaderLog;
    std::string m_fragmentShaderLog;
    std::string m_programLog;
    static inline unsigned int s_liveCount = 0;
};

}  // namespace cocos2d
