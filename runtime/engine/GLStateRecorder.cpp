/*
 * Plays the part of an OpenGL ES context in memory: calls check their arguments, then change
 * stored state or note an error, and nothing is rendered. A draw call copies the current state,
 * with its vertex positions transformed, into a list of draws that can be inspected later. Shaders
 * aren't run; compiling and linking just look at the source text, from which the uniforms are
 * found. As in GL, order matters: shaders are compiled before their program is linked, a program
 * is linked before it is used, and it is in use before its uniforms are set. Bindings made earlier
 * decide which texture, program or frame buffer a later call works on.
 */
#include "GLStateRecorder.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "runtime/foundation/RecentRecord.h"

namespace cocos2d {

namespace {

// The uniform declarations of a shader source, in order: "uniform <type> <name>[...];".
std::vector<std::string> declaredUniforms(const std::string& source) {
    std::vector<std::string> names;
    size_t at = 0;
    while ((at = source.find("uniform", at)) != std::string::npos) {
        // Together with the check for a space after the word, this skips names that merely contain
        // it, such as "myuniform" or "uniforms".
        const bool wordStart =
            at == 0 || !(std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_');
        // Steps past the seven letters before any continue, so that the next search moves on and
        // the loop ends.
        at += 7;
        if (!wordStart || at >= source.size() || !std::isspace(static_cast<unsigned char>(source[at]))) {
            continue;
        }
        auto skipSpace = [&] {
            while (at < source.size() && std::isspace(static_cast<unsigned char>(source[at]))) {
                ++at;
            }
        };
        // Reads letters, digits and underscores, and gives an empty string when it stands on
        // anything else.
        auto word = [&] {
            const size_t start = at;
            while (at < source.size() &&
                   (std::isalnum(static_cast<unsigned char>(source[at])) || source[at] == '_')) {
                ++at;
            }
            return source.substr(start, at - start);
        };
        skipSpace();
        std::string type = word();
        // A precision qualifier may stand before the type.
        if (type == "lowp" || type == "mediump" || type == "highp") {
            skipSpace();
            type = word();
        }
        skipSpace();
        // The word ends at "[" or ";", so "uniform mat4 u_m[2];" gives "u_m".
        const std::string name = word();
        if (!type.empty() && !name.empty()) {
            names.push_back(name);
        }
    }
    return names;
}

// Cuts the log to fit and always terminates what it writes; the reported length leaves out the
// terminator. With a bufsize of 4, "ERROR" is written as "ERR" and the length is 3. With no
// buffer, or a bufsize of 0, the length is 0.
void copyLog(const std::string& log, GLsizei bufsize, GLsizei* length, GLchar* out) {
    GLsizei written = 0;
    if (out != nullptr && bufsize > 0) {
        written = static_cast<GLsizei>(std::min<size_t>(log.size(), static_cast<size_t>(bufsize - 1)));
        std::memcpy(out, log.data(), static_cast<size_t>(written));
        out[written] = '\0';
    }
    if (length != nullptr) {
        *length = written;
    }
}

// Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 becomes 127.5, then 128. The
// clamp keeps the result within 0 to 255.
GLubyte toByte(GLfloat value) {
    return static_cast<GLubyte>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void GLStateRecorder::resetForTesting() {
    *this = GLStateRecorder();
}

// Empties the record but leaves the GL state alone. m_draws keeps its entries, so that recordDraw
// can reuse their vertex storage; just the first m_drawCount of them count as recorded.
void GLStateRecorder::clear() {
    m_drawCount = 0;
    m_calls.clear();
}

const GLTextureObject* GLStateRecorder::texture(GLuint name) const {
    auto found = m_textures.find(name);
    return found == m_textures.end() ? nullptr : &found->second;
}

// A unit out of range gives 0, the same as a unit with nothing bound.
GLuint GLStateRecorder::boundTexture(GLuint unit) const {
    return unit < kTextureUnits ? m_boundTextures[unit] : 0;
}

const GLProgramObject* GLStateRecorder::program(GLuint name) const {
    auto found = m_programs.find(name);
    return found == m_programs.end() ? nullptr : &found->second;
}

const GLShaderObject* GLStateRecorder::shader(GLuint name) const {
    auto found = m_shaders.find(name);
    return found == m_shaders.end() ? nullptr : &found->second;
}

// Goes from name to location and from location to value. Null can mean an unknown program, a
// uniform its shaders don't declare, or one that hasn't been set since the last link.
const GLUniformValue* GLStateRecorder::uniformValue(GLuint programName, std::string_view uniformName) const {
    const GLProgramObject* object = program(programName);
    if (object == nullptr) {
        return nullptr;
    }
    auto location = object->uniformLocations.find(uniformName);
    if (location == object->uniformLocations.end()) {
        return nullptr;
    }
    auto value = object->uniformValues.find(location->second);
    return value == object->uniformValues.end() ? nullptr : &value->second;
}

// 0 stands for an unknown frame buffer as well as for one with no texture attached.
GLuint GLStateRecorder::framebufferTexture(GLuint framebuffer) const {
    auto found = m_framebuffers.find(framebuffer);
    return found == m_framebuffers.end() ? 0 : found->second;
}

// Gives 0 for a pair of format and type that isn't supported, which the upload methods turn into
// GL_INVALID_OPERATION. The packed 16-bit types each go with one format: 5_6_5 with GL_RGB, the
// other two with GL_RGBA.
unsigned int GLStateRecorder::bytesPerPixel(GLenum format, GLenum type) {
    switch (type) {
        case GL_UNSIGNED_BYTE:
            switch (format) {
                case GL_RGBA:
                    return 4;
                case GL_RGB:
                    return 3;
                case GL_LUMINANCE_ALPHA:
                    return 2;
                case GL_ALPHA:
                case GL_LUMINANCE:
                    return 1;
                default:
                    return 0;
            }
        case GL_UNSIGNED_SHORT_5_6_5:
            return format == GL_RGB ? 2 : 0;
        case GL_UNSIGNED_SHORT_4_4_4_4:
        case GL_UNSIGNED_SHORT_5_5_5_1:
            return format == GL_RGBA ? 2 : 0;
        default:
            return 0;
    }
}

void GLStateRecorder::logCall(std::string line) {
    foundation::rememberRecent(m_calls, std::move(line), kCallLogLimit);
}

void GLStateRecorder::setError(GLenum error) {
    // GL keeps the first error until it is read.
    if (m_error == GL_NO_ERROR) {
        m_error = error;
    }
}

// Reading clears the error, which lets setError record the next one.
GLenum GLStateRecorder::takeError() {
    const GLenum error = m_error;
    m_error = GL_NO_ERROR;
    return error;
}

void GLStateRecorder::genTextures(GLsizei n, GLuint* textures) {
    for (GLsizei i = 0; i < n; ++i) {
        textures[i] = m_nextTexture++;
        // The bare lookup inserts an empty object, so the name counts as a texture before it is
        // first bound or filled.
        m_textures[textures[i]];
        noteTextureName(textures[i], true);
    }
}

void GLStateRecorder::deleteTextures(GLsizei n, const GLuint* textures) {
    for (GLsizei i = 0; i < n; ++i) {
        const GLuint name = textures[i];
        // Name 0 and unknown names are skipped without an error. So is a name listed twice, since
        // the second erase finds nothing.
        if (name == 0 || m_textures.erase(name) == 0) {
            continue;
        }
        noteTextureName(name, false);
        // As GL does, a deleted texture is unbound from every unit that had it.
        for (GLuint& bound : m_boundTextures) {
            if (bound == name) {
                bound = 0;
            }
        }
    }
}

void GLStateRecorder::bindTexture(GLenum target, GLuint name) {
    if (target != GL_TEXTURE_2D) {
        setError(GL_INVALID_ENUM);
        return;
    }
    // Binding a name that names no texture yet makes one, as GL does.
    if (name != 0 && !isLiveTextureName(name)) {
        m_textures[name];
        noteTextureName(name, true);
    }
    // Affects the active unit alone; the other units keep their textures. Name 0 unbinds.
    m_boundTextures[m_activeUnit] = name;
}

// Keeps one flag per name, indexed by the name itself, and has to be called whenever an entry
// joins or leaves m_textures. Noting name 5 with three flags present grows the list to six, the
// new ones false until set.
void GLStateRecorder::noteTextureName(GLuint name, bool live) {
    if (name >= m_liveTextureNames.size()) {
        m_liveTextureNames.resize(static_cast<size_t>(name) + 1, false);
    }
    m_liveTextureNames[name] = live;
}

void GLStateRecorder::activeTexture(GLenum unit) {
    if (unit < GL_TEXTURE0 || unit >= GL_TEXTURE0 + kTextureUnits) {
        setError(GL_INVALID_ENUM);
        return;
    }
    // Stored as an index from 0, so GL_TEXTURE0 + 3 becomes 3. The check above keeps it within
    // m_boundTextures, which other methods index with it unchecked.
    m_activeUnit = unit - GL_TEXTURE0;
}

// The texture that uploads and parameters apply to: the one on the active unit, or null when that
// unit has none. The lookup finds an existing object, because bindTexture creates missing ones and
// deleteTextures unbinds those it removes.
GLTextureObject* GLStateRecorder::boundTextureObject() {
    const GLuint name = m_boundTextures[m_activeUnit];
    if (name == 0) {
        return nullptr;
    }
    return &m_textures[name];
}

void GLStateRecorder::texImage2D(GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                                 GLenum format, GLenum type, const void* pixels) {
    const unsigned int pixelSize = bytesPerPixel(format, type);
    // OpenGL ES 2 doesn't convert between formats on upload, so the internal format has to equal
    // the format of the data.
    if (pixelSize == 0 || static_cast<GLenum>(internalFormat) != format) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    if (width < 0 || height < 0 || width > kMaxTextureSize || height > kMaxTextureSize || level < 0) {
        setError(GL_INVALID_VALUE);
        return;
    }
    GLTextureObject* object = boundTextureObject();
    if (object == nullptr) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    if (level > 0) {
        return;  // Mipmap levels are not kept.
    }
    const size_t rowBytes = static_cast<size_t>(width) * pixelSize;
    const size_t align = static_cast<size_t>(m_unpackAlignment);
    // Source rows start at multiples of the unpack alignment. Three GL_RGB pixels take 9 bytes, so
    // with an alignment of 4 the stride is (9 + 3) / 4 * 4 = 12. The stored copy has no such
    // padding: its rows follow each other every 9 bytes.
    const size_t stride = (rowBytes + align - 1) / align * align;
    object->width = width;
    object->height = height;
    object->format = format;
    object->type = type;
    // Null pixels are valid and leave a zeroed texture of the given size, as a render target
    // needs.
    object->pixels.assign(rowBytes * static_cast<size_t>(height), 0);
    if (pixels != nullptr) {
        const auto* source = static_cast<const unsigned char*>(pixels);
        for (GLsizei row = 0; row < height; ++row) {
            std::memcpy(object->pixels.data() + rowBytes * static_cast<size_t>(row),
                        source + stride * static_cast<size_t>(row), rowBytes);
        }
    }
    // Counts uploads without pixels too, but not refused calls or mipmap levels.
    ++object->uploadCount;
}

void GLStateRecorder::texSubImage2D(GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                    GLenum format, GLenum type, const void* pixels) {
    GLTextureObject* object = boundTextureObject();
    const unsigned int pixelSize = bytesPerPixel(format, type);
    // A partial upload can't change the texture's layout: its format and type must be those given
    // to texImage2D.
    if (object == nullptr || pixelSize == 0 || format != object->format || type != object->type) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > object->width ||
        y + height > object->height) {
        setError(GL_INVALID_VALUE);
        return;
    }
    if (level > 0 || pixels == nullptr) {
        return;
    }
    const size_t rowBytes = static_cast<size_t>(width) * pixelSize;
    const size_t align = static_cast<size_t>(m_unpackAlignment);
    const size_t stride = (rowBytes + align - 1) / align * align;
    // Two row lengths are in play: the source moves by its aligned stride, the target by the whole
    // texture's width. In a GL_RGBA texture 8 pixels wide, a block at x 2, y 1 starts at byte 32 *
    // 1 + 2 * 4 = 40.
    const size_t objectRow = static_cast<size_t>(object->width) * pixelSize;
    const auto* source = static_cast<const unsigned char*>(pixels);
    for (GLsizei row = 0; row < height; ++row) {
        std::memcpy(object->pixels.data() + objectRow * static_cast<size_t>(y + row) +
                        static_cast<size_t>(x) * pixelSize,
                    source + stride * static_cast<size_t>(row), rowBytes);
    }
    ++object->uploadCount;
}

// Parameters belong to the texture, not to the unit, so they stay with it when it is bound
// elsewhere. Names and values are stored unchecked.
void GLStateRecorder::texParameteri(GLenum pname, GLint param) {
    if (GLTextureObject* object = boundTextureObject()) {
        object->parameters[pname] = param;
    } else {
        setError(GL_INVALID_OPERATION);
    }
}

void GLStateRecorder::pixelStorei(GLenum pname, GLint param) {
    // Also keeps 0 out of m_unpackAlignment, by which the upload methods divide.
    if (param != 1 && param != 2 && param != 4 && param != 8) {
        setError(GL_INVALID_VALUE);
        return;
    }
    if (pname == GL_UNPACK_ALIGNMENT) {
        m_unpackAlignment = param;
    } else if (pname == GL_PACK_ALIGNMENT) {
        m_packAlignment = param;
    } else {
        setError(GL_INVALID_ENUM);
    }
}

void GLStateRecorder::enable(GLenum cap, bool on) {
    switch (cap) {
        case GL_SCISSOR_TEST:
            m_scissorEnabled = on;
            break;
        case GL_BLEND:
            m_blendEnabled = on;
            break;
        case GL_DEPTH_TEST:
            m_depthTestEnabled = on;
            break;
        default:
            setError(GL_INVALID_ENUM);
    }
}

// A capability that isn't tracked reads as disabled and raises no error, whereas enable reports
// GL_INVALID_ENUM for it.
bool GLStateRecorder::isEnabled(GLenum cap) const {
    switch (cap) {
        case GL_SCISSOR_TEST:
            return m_scissorEnabled;
        case GL_BLEND:
            return m_blendEnabled;
        case GL_DEPTH_TEST:
            return m_depthTestEnabled;
        default:
            return false;
    }
}

// The scissor box and the viewport write four values, so params must have room for them; the other
// names write one. An unknown name gives 0 without an error.
void GLStateRecorder::getIntegerv(GLenum pname, GLint* params) const {
    auto box = [params](const GLBox& b) {
        params[0] = b.x;
        params[1] = b.y;
        params[2] = b.width;
        params[3] = b.height;
    };
    switch (pname) {
        case GL_SCISSOR_BOX:
            box(m_scissorBox);
            break;
        case GL_VIEWPORT:
            box(m_viewport);
            break;
        case GL_CURRENT_PROGRAM:
            params[0] = static_cast<GLint>(m_currentProgram);
            break;
        case GL_TEXTURE_BINDING_2D:
            params[0] = static_cast<GLint>(m_boundTextures[m_activeUnit]);
            break;
        case GL_ACTIVE_TEXTURE:
            params[0] = static_cast<GLint>(GL_TEXTURE0 + m_activeUnit);
            break;
        case GL_UNPACK_ALIGNMENT:
            params[0] = m_unpackAlignment;
            break;
        case GL_PACK_ALIGNMENT:
            params[0] = m_packAlignment;
            break;
        case GL_MAX_TEXTURE_SIZE:
            params[0] = kMaxTextureSize;
            break;
        case GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS:
            params[0] = static_cast<GLint>(kTextureUnits);
            break;
        case GL_FRAMEBUFFER_BINDING:
            params[0] = static_cast<GLint>(m_framebuffer);
            break;
        default:
            params[0] = 0;
    }
}

void GLStateRecorder::scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    // A refused call leaves the old box in place. The origin may be negative, as GL allows.
    if (width < 0 || height < 0) {
        setError(GL_INVALID_VALUE);
        return;
    }
    m_scissorBox = GLBox{x, y, width, height};
}

void GLStateRecorder::setViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (width < 0 || height < 0) {
        setError(GL_INVALID_VALUE);
        return;
    }
    m_viewport = GLBox{x, y, width, height};
}

void GLStateRecorder::setBlendFunc(GLenum src, GLenum dst) {
    m_blendFunc = ccBlendFunc{src, dst};
}

void GLStateRecorder::setLineWidth(GLfloat width) {
    if (width <= 0.0f) {
        setError(GL_INVALID_VALUE);
        return;
    }
    m_lineWidth = width;
}

void GLStateRecorder::clearBuffers(GLbitfield mask) {
    // Clearing a render texture's frame buffer blanks its colour texture.
    if ((mask & GL_COLOR_BUFFER_BIT) != 0 && m_framebuffer != 0) {
        // The screen's frame buffer, 0, has no pixels here, so there is nothing to blank for it.
        // The lookup may fail, since the attached texture can be missing or already deleted.
        auto found = m_textures.find(framebufferTexture(m_framebuffer));
        if (found != m_textures.end()) {
            std::fill(found->second.pixels.begin(), found->second.pixels.end(), 0);
        }
    }
}

GLuint GLStateRecorder::createShader(GLenum type) {
    if (type != GL_VERTEX_SHADER && type != GL_FRAGMENT_SHADER) {
        setError(GL_INVALID_ENUM);
        return 0;
    }
    // Shaders and programs draw their names from one counter, as in GL, so a name never stands for
    // both.
    const GLuint name = m_nextObject++;
    m_shaders[name].type = type;
    return name;
}

// Joins the pieces into one source that replaces the old one. The compile status stays as it was
// until compileShader runs again.
void GLStateRecorder::shaderSource(GLuint shaderName, GLsizei count, const GLchar* const* strings,
                                   const GLint* lengths) {
    auto found = m_shaders.find(shaderName);
    if (found == m_shaders.end()) {
        setError(GL_INVALID_VALUE);
        return;
    }
    std::string source;
    for (GLsizei i = 0; i < count; ++i) {
        if (strings[i] == nullptr) {
            continue;
        }
        // Without a length, or with a negative one, the piece must end in a null; otherwise
        // exactly that many characters are taken.
        if (lengths != nullptr && lengths[i] >= 0) {
            source.append(strings[i], static_cast<size_t>(lengths[i]));
        } else {
            source.append(strings[i]);
        }
    }
    found->second.source = std::move(source);
}

// Doesn't parse the source. It fails when the source is blank or has "#error" anywhere in it,
// which gives a caller two ways to see a compile error handled; any other text compiles.
void GLStateRecorder::compileShader(GLuint shaderName) {
    auto found = m_shaders.find(shaderName);
    if (found == m_shaders.end()) {
        setError(GL_INVALID_VALUE);
        return;
    }
    GLShaderObject& object = found->second;
    const bool blank = object.source.find_first_not_of(" \t\r\n") == std::string::npos;
    if (blank) {
        object.compiled = false;
        object.infoLog = "ERROR: 0:1: '' : syntax error: empty source";
    } else if (object.source.find("#error") != std::string::npos) {
        object.compiled = false;
        object.infoLog = "ERROR: 0:1: '#error' : compilation terminated";
    } else {
        object.compiled = true;
        object.infoLog.clear();
    }
}

void GLStateRecorder::getShaderiv(GLuint shaderName, GLenum pname, GLint* params) const {
    const GLShaderObject* object = shader(shaderName);
    if (object == nullptr) {
        params[0] = 0;
        return;
    }
    switch (pname) {
        case GL_COMPILE_STATUS:
            params[0] = object->compiled ? GL_TRUE : GL_FALSE;
            break;
        case GL_INFO_LOG_LENGTH:
            // The length counts the terminator, so a caller can use it as the buffer size: a log
            // of 10 characters gives 11. An empty log gives 0.
            params[0] = object->infoLog.empty() ? 0 : static_cast<GLint>(object->infoLog.size() + 1);
            break;
        case GL_SHADER_SOURCE_LENGTH:
            params[0] = object->source.empty() ? 0 : static_cast<GLint>(object->source.size() + 1);
            break;
        default:
            params[0] = 0;
    }
}

void GLStateRecorder::getShaderInfoLog(GLuint shaderName, GLsizei bufsize, GLsizei* length,
                                       GLchar* infolog) const {
    const GLShaderObject* object = shader(shaderName);
    // An unknown shader gives an empty log, so the caller's buffer is still terminated.
    copyLog(object == nullptr ? std::string() : object->infoLog, bufsize, length, infolog);
}

// Takes effect at once, attached or not. A program that is already linked keeps its uniforms,
// which were copied at link time, but linking it again needs the shaders to be there.
void GLStateRecorder::deleteShader(GLuint shaderName) {
    m_shaders.erase(shaderName);
}

GLuint GLStateRecorder::createProgram() {
    const GLuint name = m_nextObject++;
    m_programs[name];
    return name;
}

void GLStateRecorder::attachShader(GLuint programName, GLuint shaderName) {
    auto found = m_programs.find(programName);
    if (found == m_programs.end() || m_shaders.count(shaderName) == 0) {
        setError(GL_INVALID_VALUE);
        return;
    }
    // Just the name is kept, so a shader may be compiled after it is attached; linkProgram looks
    // up its state then.
    found->second.shaders.push_back(shaderName);
}

void GLStateRecorder::bindAttribLocation(GLuint programName, GLuint index, const GLchar* name) {
    auto found = m_programs.find(programName);
    if (found == m_programs.end() || name == nullptr) {
        setError(GL_INVALID_VALUE);
        return;
    }
    found->second.attributeBindings[name] = index;
}

// Linking succeeds when at least one compiled shader of each kind is attached. Deleted and
// uncompiled shaders are passed over, which shows up as a failed link if no other shader of that
// kind remains.
void GLStateRecorder::linkProgram(GLuint programName) {
    auto found = m_programs.find(programName);
    if (found == m_programs.end()) {
        setError(GL_INVALID_VALUE);
        return;
    }
    GLProgramObject& object = found->second;
    bool vertex = false;
    bool fragment = false;
    std::vector<std::string> uniforms;
    for (GLuint shaderName : object.shaders) {
        auto attached = m_shaders.find(shaderName);
        if (attached == m_shaders.end() || !attached->second.compiled) {
            continue;
        }
        (attached->second.type == GL_VERTEX_SHADER ? vertex : fragment) = true;
        for (std::string& name : declaredUniforms(attached->second.source)) {
            uniforms.push_back(std::move(name));
        }
    }
    // Old locations and values go even when the link then fails, so nothing from the previous link
    // can be read afterwards.
    object.uniformLocations.clear();
    object.uniformValues.clear();
    object.linked = vertex && fragment;
    if (!object.linked) {
        object.infoLog = "ERROR: link requires a compiled vertex and fragment shader";
        return;
    }
    object.infoLog.clear();
    GLint nextLocation = 0;
    for (const std::string& name : uniforms) {
        // A uniform declared in both shaders gets one location, since emplace refuses the second.
        // With a and b in the first shader and b and c in the second, the locations are a 0, b 1
        // and c 2.
        if (object.uniformLocations.emplace(name, nextLocation).second) {
            ++nextLocation;
        }
    }
}

void GLStateRecorder::getProgramiv(GLuint programName, GLenum pname, GLint* params) const {
    const GLProgramObject* object = program(programName);
    if (object == nullptr) {
        params[0] = 0;
        return;
    }
    switch (pname) {
        case GL_LINK_STATUS:
            params[0] = object->linked ? GL_TRUE : GL_FALSE;
            break;
        case GL_INFO_LOG_LENGTH:
            params[0] = object->infoLog.empty() ? 0 : static_cast<GLint>(object->infoLog.size() + 1);
            break;
        default:
            params[0] = 0;
    }
}

void GLStateRecorder::getProgramInfoLog(GLuint programName, GLsizei bufsize, GLsizei* length,
                                        GLchar* infolog) const {
    const GLProgramObject* object = program(programName);
    copyLog(object == nullptr ? std::string() : object->infoLog, bufsize, length, infolog);
}

void GLStateRecorder::deleteProgram(GLuint programName) {
    m_programs.erase(programName);
    if (m_currentProgram == programName) {
        // The number and the cached pointer must be cleared together, because the pointer leads
        // into the entry just erased.
        m_currentProgram = 0;
        m_currentProgramObject = nullptr;
    }
}

// Keeps a pointer to the program's entry so that uniform needs no lookup. It relies on entries of
// m_programs staying where they are while others are added. A refused program leaves the previous
// one in use.
void GLStateRecorder::useProgram(GLuint programName) {
    GLProgramObject* object = nullptr;
    if (programName != 0) {
        auto found = m_programs.find(programName);
        if (found == m_programs.end() || !found->second.linked) {
            setError(GL_INVALID_OPERATION);
            return;
        }
        object = &found->second;
    }
    m_currentProgram = programName;
    m_currentProgramObject = object;
}

GLint GLStateRecorder::getUniformLocation(GLuint programName, const GLchar* name) const {
    const GLProgramObject* object = program(programName);
    if (object == nullptr || name == nullptr) {
        return -1;
    }
    auto found = object->uniformLocations.find(std::string_view(name));
    return found == object->uniformLocations.end() ? -1 : found->second;
}

// Answers from the names given to bindAttribLocation, not from the shader source; a name never
// bound gives -1.
GLint GLStateRecorder::getAttribLocation(GLuint programName, const GLchar* name) const {
    const GLProgramObject* object = program(programName);
    if (object == nullptr || name == nullptr) {
        return -1;
    }
    auto found = object->attributeBindings.find(std::string_view(name));
    return found == object->attributeBindings.end() ? -1 : static_cast<GLint>(found->second);
}

// Stores a value of any kind: the caller passes ints or floats and null for the other. A null
// array empties its list, so nothing of an earlier value of the other kind remains. The two counts
// are numbers of elements, not bytes.
void GLStateRecorder::uniform(GLint location, const char* kind, GLsizei count, const GLint* ints,
                              size_t intCount, const GLfloat* floats, size_t floatCount) {
    // Location -1 is silently ignored, as GL does.
    if (location == -1) {
        return;
    }
    if (m_currentProgramObject == nullptr) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    // Assigned in place: the engine sets a matrix for every draw, and the old value's storage fits.
    GLUniformValue& value = m_currentProgramObject->uniformValues[location];
    value.kind.assign(kind);
    value.count = count;
    if (ints != nullptr) {
        value.ints.assign(ints, ints + intCount);
    } else {
        value.ints.clear();
    }
    if (floats != nullptr) {
        value.floats.assign(floats, floats + floatCount);
    } else {
        value.floats.clear();
    }
}

void GLStateRecorder::enableVertexAttribArray(GLuint index, bool on) {
    if (index >= kCCVertexAttrib_MAX) {
        return;
    }
    m_attributes[index].enabled = on;
}

void GLStateRecorder::vertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized,
                                          GLsizei stride, const void* pointer) {
    if (index >= kCCVertexAttrib_MAX) {
        return;
    }
    // Replaces the whole entry but carries the enabled flag over, since GL sets that separately.
    // Just the pointer is kept, so the vertex data must still be there when a draw call reads it.
    m_attributes[index] =
        VertexAttribute{m_attributes[index].enabled, size, type, normalized, stride, pointer};
}

// Reads x and y and ignores further components. It returns false, leaving position untouched,
// unless the attribute is enabled and holds at least two floats per vertex.
bool GLStateRecorder::readPosition(unsigned int vertex, CCPoint& position) const {
    const VertexAttribute& attribute = m_attributes[kCCVertexAttrib_Position];
    if (!attribute.enabled || attribute.pointer == nullptr || attribute.type != GL_FLOAT ||
        attribute.size < 2) {
        return false;
    }
    // A stride of 0 means tightly packed vertices: with three floats each, vertex 2 starts at byte
    // 12 * 2 = 24.
    const size_t stride = attribute.stride != 0 ? static_cast<size_t>(attribute.stride)
                                                : sizeof(GLfloat) * static_cast<size_t>(attribute.size);
    GLfloat xy[2];
    std::memcpy(xy, static_cast<const unsigned char*>(attribute.pointer) + stride * vertex, sizeof(xy));
    position = CCPointApplyAffineTransform(CCPoint(xy[0], xy[1]), m_modelView);
    return true;
}

// Takes four bytes or four floats per vertex. When packed tightly, these are 4 and 16 bytes apart.
// Any other layout returns false and leaves color as it was, on which recordDraw relies for its
// default.
bool GLStateRecorder::readColor(unsigned int vertex, ccColor4B& color) const {
    const VertexAttribute& attribute = m_attributes[kCCVertexAttrib_Color];
    if (!attribute.enabled || attribute.pointer == nullptr || attribute.size != 4) {
        return false;
    }
    const auto* base = static_cast<const unsigned char*>(attribute.pointer);
    if (attribute.type == GL_UNSIGNED_BYTE) {
        const size_t stride = attribute.stride != 0 ? static_cast<size_t>(attribute.stride) : 4;
        std::memcpy(&color, base + stride * vertex, 4);
        return true;
    }
    if (attribute.type == GL_FLOAT) {
        const size_t stride =
            attribute.stride != 0 ? static_cast<size_t>(attribute.stride) : 4 * sizeof(GLfloat);
        GLfloat rgba[4];
        std::memcpy(rgba, base + stride * vertex, sizeof(rgba));
        color = ccColor4B{toByte(rgba[0]), toByte(rgba[1]), toByte(rgba[2]), toByte(rgba[3])};
        return true;
    }
    return false;
}

// Records one draw of the vertices listed in m_drawIndices, which the caller fills first.
void GLStateRecorder::recordDraw(GLenum mode) {
    if (m_drawCount == m_draws.size()) {
        m_draws.emplace_back();
    }
    // The slot may still hold a draw from before clear, so each field has to be set again here; a
    // new field of GLDrawCall needs a line too.
    GLDrawCall& draw = m_draws[m_drawCount++];
    const std::vector<unsigned int>& indices = m_drawIndices;
    draw.mode = mode;
    draw.count = static_cast<GLsizei>(indices.size());
    draw.texture = m_boundTextures[0];
    draw.program = m_currentProgram;
    draw.framebuffer = m_framebuffer;
    draw.scissorEnabled = m_scissorEnabled;
    draw.scissorBox = m_scissorBox;
    draw.viewport = m_viewport;
    draw.blendEnabled = m_blendEnabled;
    draw.blendFunc = m_blendFunc;
    draw.lineWidth = m_lineWidth;
    draw.vertices.clear();
    draw.color = ccColor4B{255, 255, 255, 255};
    for (unsigned int vertex : indices) {
        // What makes readPosition fail doesn't depend on the vertex, so the list ends up with one
        // position per index or with none.
        CCPoint position;
        if (readPosition(vertex, position)) {
            draw.vertices.push_back(position);
        }
    }
    // One colour stands for the whole draw: that of the first vertex, else the program's u_color
    // uniform, else the opaque white set above.
    if (!indices.empty() && !readColor(indices.front(), draw.color)) {
        const GLUniformValue* uColor = uniformValue(m_currentProgram, "u_color");
        if (uColor != nullptr && uColor->floats.size() >= 4) {
            draw.color = ccColor4B{toByte(uColor->floats[0]), toByte(uColor->floats[1]),
                                   toByte(uColor->floats[2]), toByte(uColor->floats[3])};
        }
    }
}

void GLStateRecorder::drawArrays(GLenum mode, GLint first, GLsizei count) {
    if (first < 0 || count < 0) {
        setError(GL_INVALID_VALUE);
        return;
    }
    // The index list is a member reused by each draw, which saves an allocation once it has grown
    // large enough.
    m_drawIndices.resize(static_cast<size_t>(count));
    for (GLsizei i = 0; i < count; ++i) {
        // Turns the range into indices so that both kinds of draw share recordDraw: first 4 and
        // count 3 give 4, 5, 6. A count of 0 is still recorded, with no vertices.
        m_drawIndices[static_cast<size_t>(i)] = static_cast<unsigned int>(first + i);
    }
    recordDraw(mode);
}

void GLStateRecorder::drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    if (count < 0 || indices == nullptr) {
        setError(GL_INVALID_VALUE);
        return;
    }
    if (type != GL_UNSIGNED_SHORT && type != GL_UNSIGNED_BYTE) {
        setError(GL_INVALID_ENUM);
        return;
    }
    m_drawIndices.resize(static_cast<size_t>(count));
    for (GLsizei i = 0; i < count; ++i) {
        // Widens 8-bit and 16-bit indices to one type. They are read straight from the caller's
        // memory, which is why a null pointer is refused above.
        m_drawIndices[static_cast<size_t>(i)] = type == GL_UNSIGNED_SHORT
                                                    ? static_cast<const GLushort*>(indices)[i]
                                                    : static_cast<const GLubyte*>(indices)[i];
    }
    recordDraw(mode);
}

void GLStateRecorder::genFramebuffers(GLsizei n, GLuint* framebuffers) {
    for (GLsizei i = 0; i < n; ++i) {
        framebuffers[i] = m_nextFramebuffer++;
        m_framebuffers[framebuffers[i]] = 0;
    }
}

void GLStateRecorder::deleteFramebuffers(GLsizei n, const GLuint* framebuffers) {
    for (GLsizei i = 0; i < n; ++i) {
        m_framebuffers.erase(framebuffers[i]);
        // Deleting the bound frame buffer brings back the screen's, so later draws don't name one
        // that is gone.
        if (m_framebuffer == framebuffers[i]) {
            m_framebuffer = 0;
        }
    }
}

void GLStateRecorder::bindFramebuffer(GLuint framebuffer) {
    // Unlike bindTexture, this doesn't create unknown names: they must come from genFramebuffers.
    // A refused call leaves the binding as it was.
    if (framebuffer != 0 && m_framebuffers.count(framebuffer) == 0) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    m_framebuffer = framebuffer;
}

// Attaches to the bound frame buffer, so one other than the screen's must be bound first. The
// texture is kept by name alone, and a later call replaces it.
void GLStateRecorder::framebufferTexture2D(GLuint textureName) {
    if (m_framebuffer == 0) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    m_framebuffers[m_framebuffer] = textureName;
}

}  // namespace cocos2d
