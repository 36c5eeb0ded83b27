/*
 * Builds a shader program from two sources and feeds it its uniforms. Initialising compiles and
 * attaches both shaders; addAttribute comes next, because attribute bindings count only at the
 * link; then link() finishes the program and updateUniforms() looks up the built-in locations and
 * makes it current. The setters write to whichever program is current, so use() has to come before
 * them. A handle of 0 means that there is no such GL object, and reset() brings the object back to
 * that state.
 */
#include "CCGLProgram.h"

#include <string_view>
#include <vector>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "GLStateRecorder.h"
#include "ccGLStateCache.h"

namespace cocos2d {

namespace {

// Put in front of every shader, so programs can name the built-ins without declaring them.
constexpr const char* kBuiltinUniforms =
    "precision lowp float;\n"
    "uniform mat4 CC_PMatrix;\n"
    "uniform mat4 CC_MVMatrix;\n"
    "uniform mat4 CC_MVPMatrix;\n"
    "uniform vec4 CC_Time;\n"
    "uniform vec4 CC_SinTime;\n"
    "uniform vec4 CC_CosTime;\n"
    "uniform vec4 CC_Random01;\n"
    "//CC INCLUDES END\n\n";

// Column-major 4×4 product a × b.
void multiply(const GLfloat* a, const GLfloat* b, GLfloat* out) {
    // Element (row, column) sits at column * 4 + row. So out[12], the x translation, is a[0]*b[12]
    // + a[4]*b[13] + a[8]*b[14] + a[12]*b[15]. The output is written while the inputs are still
    // being read, so it must not overlap them.
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            GLfloat sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            out[column * 4 + row] = sum;
        }
    }
}

}  // namespace

// Creates no GL object yet; it only counts the instance, and the destructor takes it off again.
CCGLProgram::CCGLProgram() {
    ++s_liveCount;
}

CCGLProgram::~CCGLProgram() {
    reset();
    --s_liveCount;
}

// Handles are zeroed once deleted, so a second call finds nothing to delete. This lets a failed
// initialisation and the destructor both rely on it.
void CCGLProgram::reset() {
    if (m_uVertShader != 0) {
        glDeleteShader(m_uVertShader);
        m_uVertShader = 0;
    }
    if (m_uFragShader != 0) {
        glDeleteShader(m_uFragShader);
        m_uFragShader = 0;
    }
    if (m_uProgram != 0) {
        // Goes through the state cache, as use() does, instead of calling glDeleteProgram
        // directly.
        ccGLDeleteProgram(m_uProgram);
        m_uProgram = 0;
    }
    for (GLint& uniform : m_uUniforms) {
        // -1 is GL's location for no uniform, and uploads to it are ignored, so stale locations
        // can't hit another program's uniforms.
        uniform = -1;
    }
}

std::string CCGLProgram::shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) {
        return std::string();
    }
    // The reported length includes the terminator, so this buffer is just large enough.
    std::vector<GLchar> log(static_cast<size_t>(length));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return std::string(log.data());
}

// Fails without touching the shader or the log when the source is null. When compiling fails, the
// new shader stays in *shader, so that the caller's reset() can delete it.
bool CCGLProgram::compileShader(GLuint* shader, GLenum type, const GLchar* source, std::string& log) {
    if (source == nullptr) {
        return false;
    }
    // A blank source goes alone, so GL refuses it as the device's compiler would, instead of
    // compiling the built-in declarations by themselves.
    const bool blank = std::string_view(source).find_first_not_of(" \t\r\n") == std::string_view::npos;
    const GLchar* sources[] = {kBuiltinUniforms, source};
    *shader = glCreateShader(type);
    if (blank) {
        glShaderSource(*shader, 1, &source, nullptr);
    } else {
        glShaderSource(*shader, 2, sources, nullptr);
    }
    glCompileShader(*shader);
    // Starts as a failure, so a query that writes nothing can't pass for success.
    GLint status = GL_FALSE;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    // Read before the status is checked, so that messages from a successful compile are kept as
    // well.
    log = shaderLog(*shader);
    if (status != GL_TRUE) {
        CCLog("cocos2d: ERROR: Failed to compile %s shader: %s",
              type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.c_str());
        return false;
    }
    return true;
}

// May be called again on the same object: the old program is dropped first, even if the new
// sources then turn out to be null or don't compile. The vertex shader goes first, and the
// fragment shader is not tried if it fails.
bool CCGLProgram::initWithVertexShaderByteArray(const GLchar* vShaderByteArray,
                                                const GLchar* fShaderByteArray) {
    reset();
    if (vShaderByteArray == nullptr || fShaderByteArray == nullptr) {
        CCLog("cocos2d: ERROR: a shader program needs both shader sources");
        return false;
    }
    m_uProgram = glCreateProgram();
    if (!compileShader(&m_uVertShader, GL_VERTEX_SHADER, vShaderByteArray, m_vertexShaderLog) ||
        !compileShader(&m_uFragShader, GL_FRAGMENT_SHADER, fShaderByteArray, m_fragmentShaderLog)) {
        reset();
        return false;
    }
    glAttachShader(m_uProgram, m_uVertShader);
    glAttachShader(m_uProgram, m_uFragShader);
    return true;
}

// Returns before anything is reset when a name is null or a file is empty or unreadable, so a
// program built earlier survives that.
bool CCGLProgram::initWithVertexShaderFilename(const char* vShaderFilename, const char* fShaderFilename) {
    if (vShaderFilename == nullptr || fShaderFilename == nullptr) {
        return false;
    }
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::vector<unsigned char> vertex = files->getFileDataVector(vShaderFilename);
    const std::vector<unsigned char> fragment = files->getFileDataVector(fShaderFilename);
    if (vertex.empty() || fragment.empty()) {
        CCLog("cocos2d: ERROR: can't read the shaders %s and %s", vShaderFilename, fShaderFilename);
        return false;
    }
    // The file's bytes have no terminator; the strings supply the one that the C-style sources
    // need.
    const std::string vertexSource(vertex.begin(), vertex.end());
    const std::string fragmentSource(fragment.begin(), fragment.end());
    return initWithVertexShaderByteArray(vertexSource.c_str(), fragmentSource.c_str());
}

void CCGLProgram::addAttribute(const char* attributeName, GLuint index) {
    if (m_uProgram == 0 || attributeName == nullptr) {
        return;
    }
    glBindAttribLocation(m_uProgram, index, attributeName);
}

// After a failed link the program is gone and has to be initialised again; its log stays readable.
bool CCGLProgram::link() {
    if (m_uProgram == 0) {
        CCLog("cocos2d: ERROR: can't link a program that was not initialised");
        return false;
    }
    glLinkProgram(m_uProgram);
    if (m_uVertShader != 0) {
        // The shaders stay attached, so GL only marks them and frees them along with the program.
        // Zeroing the handles below keeps reset() from deleting them twice.
        glDeleteShader(m_uVertShader);
    }
    if (m_uFragShader != 0) {
        glDeleteShader(m_uFragShader);
    }
    m_uVertShader = 0;
    m_uFragShader = 0;
    GLint status = GL_FALSE;
    glGetProgramiv(m_uProgram, GL_LINK_STATUS, &status);
    GLint length = 0;
    glGetProgramiv(m_uProgram, GL_INFO_LOG_LENGTH, &length);
    // Keeps an earlier link's messages from being taken for this one's when the new log is empty.
    m_programLog.clear();
    if (length > 0) {
        std::vector<GLchar> log(static_cast<size_t>(length));
        glGetProgramInfoLog(m_uProgram, length, nullptr, log.data());
        m_programLog = log.data();
    }
    if (status != GL_TRUE) {
        CCLog("cocos2d: ERROR: Failed to link program %u: %s", m_uProgram, m_programLog.c_str());
        ccGLDeleteProgram(m_uProgram);
        m_uProgram = 0;
        return false;
    }
    return true;
}

void CCGLProgram::use() {
    ccGLUseProgram(m_uProgram);
}

// names[i] fills m_uUniforms[i], so the table has to follow the order of the kCCUniform constants.
// Call it after link(), as locations are known only then.
void CCGLProgram::updateUniforms() {
    static const char* const names[kCCUniform_MAX] = {
        kCCUniformPMatrix_s, kCCUniformMVMatrix_s, kCCUniformMVPMatrix_s, kCCUniformTime_s,
        kCCUniformSinTime_s, kCCUniformCosTime_s,  kCCUniformRandom01_s,  kCCUniformSampler_s};
    for (int i = 0; i < kCCUniform_MAX; ++i) {
        m_uUniforms[i] = glGetUniformLocation(m_uProgram, names[i]);
    }
    // glUniform calls act on the current program, so this one must be current before the sampler
    // is set to texture unit 0.
    use();
    setUniformLocationWith1i(m_uUniforms[kCCUniformSampler], 0);
}

// Asks GL on every call instead of keeping the answer, so callers that set a uniform often should
// hold on to the location.
GLint CCGLProgram::getUniformLocationForName(const char* name) const {
    if (name == nullptr || m_uProgram == 0) {
        return -1;
    }
    return glGetUniformLocation(m_uProgram, name);
}

void CCGLProgram::setUniformLocationWith1i(GLint location, GLint i1) {
    glUniform1i(location, i1);
}
void CCGLProgram::setUniformLocationWith2i(GLint location, GLint i1, GLint i2) {
    glUniform2i(location, i1, i2);
}
void CCGLProgram::setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3) {
    glUniform3i(location, i1, i2, i3);
}
void CCGLProgram::setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4) {
    glUniform4i(location, i1, i2, i3, i4);
}
// numberOfArrays counts vectors: 3 here reads six ints.
void CCGLProgram::setUniformLocationWith2iv(GLint location, GLint* ints, unsigned int numberOfArrays) {
    glUniform2iv(location, static_cast<GLsizei>(numberOfArrays), ints);
}
void CCGLProgram::setUniformLocationWith3iv(GLint location, GLint* ints, unsigned int numberOfArrays) {
    glUniform3iv(location, static_cast<GLsizei>(numberOfArrays), ints);
}
void CCGLProgram::setUniformLocationWith4iv(GLint location, GLint* ints, unsigned int numberOfArrays) {
    glUniform4iv(location, static_cast<GLsizei>(numberOfArrays), ints);
}
void CCGLProgram::setUniformLocationWith1f(GLint location, GLfloat f1) {
    glUniform1f(location, f1);
}
void CCGLProgram::setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2) {
    glUniform2f(location, f1, f2);
}
void CCGLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3) {
    glUniform3f(location, f1, f2, f3);
}
void CCGLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4) {
    glUniform4f(location, f1, f2, f3, f4);
}
void CCGLProgram::setUniformLocationWith2fv(GLint location, GLfloat* floats, unsigned int numberOfArrays) {
    glUniform2fv(location, static_cast<GLsizei>(numberOfArrays), floats);
}
void CCGLProgram::setUniformLocationWith3fv(GLint location, GLfloat* floats, unsigned int numberOfArrays) {
    glUniform3fv(location, static_cast<GLsizei>(numberOfArrays), floats);
}
void CCGLProgram::setUniformLocationWith4fv(GLint location, GLfloat* floats, unsigned int numberOfArrays) {
    glUniform4fv(location, static_cast<GLsizei>(numberOfArrays), floats);
}
// Each matrix is 16 floats in column-major order, which is why transpose is GL_FALSE.
void CCGLProgram::setUniformLocationWithMatrix4fv(GLint location, GLfloat* matrixArray,
                                                  unsigned int numberOfMatrices) {
    glUniformMatrix4fv(location, static_cast<GLsizei>(numberOfMatrices), GL_FALSE, matrixArray);
}

// Uploads the projection, the recorder's current model view and their product; the program has to
// be in use and its locations looked up. With a window of 480 × 320 points, the projection takes
// (0, 0) to (-1, -1) and (240, 160) to (0, 0).
void CCGLProgram::setUniformsForBuiltins() {
    const CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    // A window without a size counts as 1 point wide, which avoids dividing by zero below.
    const float width = winSize.width > 0 ? winSize.width : 1.0f;
    const float height = winSize.height > 0 ? winSize.height : 1.0f;
    // The 2D projection: window points to clip space.
    GLfloat projection[16] = {2.0f / width, 0,  0, 0, 0, 2.0f / height, 0, 0, 0, 0, -1.0f / 1024.0f, 0,
                              -1,           -1, 0, 1};
    const CCAffineTransform& t = GLStateRecorder::shared().modelView();
    // Spreads the 2D transform over a 4×4 matrix by columns: (a, b) and (c, d) are the images of
    // the axes, and the translation goes in the last column, so x becomes a·x + c·y + tx.
    GLfloat modelView[16] = {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1};
    GLfloat product[16];
    // The order matters: the model view is applied to a point first, then the projection.
    multiply(projection, modelView, product);
    setUniformLocationWithMatrix4fv(m_uUniforms[kCCUniformPMatrix], projection, 1);
    setUniformLocationWithMatrix4fv(m_uUniforms[kCCUniformMVMatrix], modelView, 1);
    setUniformLocationWithMatrix4fv(m_uUniforms[kCCUniformMVPMatrix], product, 1);
}

}  // namespace cocos2d
