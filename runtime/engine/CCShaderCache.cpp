/*
 * Keeps shader programs by key and builds the built-in ones from a table of GLSL sources. The
 * first request for the shared cache creates it and runs every table row through compile,
 * attribute binding and link, storing each result with addProgram. Later lookups only search the
 * map. After a lost context, the same program objects are rebuilt from the same table, so pointers
 * held elsewhere stay valid. The map owns one reference per entry, which is given back on
 * replacement or when the cache is destroyed.
 */
#include "CCShaderCache.h"

#include <string_view>

#include "CCGLProgram.h"
#include "GLStateRecorder.h"

namespace cocos2d {

namespace {

// Holds the reference from new. Null before the first request and again after a purge.
CCShaderCache* g_sharedShaderCache = nullptr;

struct BuiltinShader {
    const char* key;
    const char* vertex;
    const char* fragment;
    // The three flags must agree with the attributes the vertex source declares, since they decide
    // which names are bound before linking.
    bool position;
    bool color;
    bool texCoord;
};

// The sources use CC_MVPMatrix without declaring it, so the declaration has to be supplied when
// the program is compiled. Samplers and other uniforms are declared in the rows themselves.
const BuiltinShader kBuiltinShaders[] = {
    {kCCShader_PositionTextureColor,
     "attribute vec4 a_position;\nattribute vec2 a_texCoord;\nattribute vec4 a_color;\n"
     "varying lowp vec4 v_fragmentColor;\nvarying mediump vec2 v_texCoord;\n"
     "void main() { gl_Position = CC_MVPMatrix * a_position; v_fragmentColor = a_color; v_texCoord = "
     "a_texCoord; }\n",
     "varying lowp vec4 v_fragmentColor;\nvarying mediump vec2 v_texCoord;\nuniform sampler2D CC_Texture0;\n"
     "void main() { gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord); }\n",
     true, true, true},
    {kCCShader_PositionTextureColorAlphaTest,
     "attribute vec4 a_position;\nattribute vec2 a_texCoord;\nattribute vec4 a_color;\n"
     "varying lowp vec4 v_fragmentColor;\nvarying mediump vec2 v_texCoord;\n"
     "void main() { gl_Position = CC_MVPMatrix * a_position; v_fragmentColor = a_color; v_texCoord = "
     "a_texCoord; }\n",
     "varying lowp vec4 v_fragmentColor;\nvarying mediump vec2 v_texCoord;\nuniform sampler2D CC_Texture0;\n"
     "uniform float CC_alpha_value;\n"
     "void main() { vec4 texColor = texture2D(CC_Texture0, v_texCoord);\n"
     "  if (texColor.a <= CC_alpha_value) discard;\n  gl_FragColor = texColor * v_fragmentColor; }\n",
     true, true, true},
    {kCCShader_PositionColor,
     "attribute vec4 a_position;\nattribute vec4 a_color;\nvarying lowp vec4 v_fragmentColor;\n"
     "void main() { gl_Position = CC_MVPMatrix * a_position; v_fragmentColor = a_color; }\n",
     "varying lowp vec4 v_fragmentColor;\nvoid main() { gl_FragColor = v_fragmentColor; }\n", true, true,
     false},
    {kCCShader_PositionTexture,
     "attribute vec4 a_position;\nattribute vec2 a_texCoord;\nvarying mediump vec2 v_texCoord;\n"
     "void main() { gl_Position = CC_MVPMatrix * a_position; v_texCoord = a_texCoord; }\n",
     "varying mediump vec2 v_texCoord;\nuniform sampler2D CC_Texture0;\n"
     "void main() { gl_FragColor = texture2D(CC_Texture0, v_texCoord); }\n",
     true, false, true},
    {kCCShader_PositionTexture_uColor,
     "attribute vec4 a_position;\nattribute vec2 a_texCoord;\nvarying mediump vec2 v_texCoord;\n"
     "void main() { gl_Position = CC_MVPMatrix * a_position; v_texCoord = a_texCoord; }\n",
     "uniform vec4 u_color;\nvarying mediump vec2 v_texCoord;\nuniform sampler2D CC_Texture0;\n"
     "void main() { gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_color; }\n",
     true, false, true},
    {kCCShader_PositionTextureA8Color,
     "attribute vec4 a_position;\nattribute vec2 a_texCoord;\nattribute vec4 a_color;\n"
     "varying lowp vec4 v_fragmentColor;\nvarying mediump vec2 v_texCoord;\n"
     "void main() { gl_Position = CC_MVPMatrix * a_position; v_fragmentColor = a_color; v_texCoord = "
     "a_texCoord; }\n",
     "varying lowp vec4 v_fragmentColor;\nvarying mediump vec2 v_texCoord;\nuniform sampler2D CC_Texture0;\n"
     "void main() { gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(CC_Texture0, "
     "v_texCoord).a); }\n",
     true, true, true},
    {kCCShader_Position_uColor,
     "attribute vec4 a_position;\nuniform float u_pointSize;\n"
     "void main() { gl_Position = CC_MVPMatrix * a_position; gl_PointSize = u_pointSize; }\n",
     "uniform vec4 u_color;\nvoid main() { gl_FragColor = u_color; }\n", true, false, false},
};

}  // namespace

CCShaderCache* CCShaderCache::sharedShaderCache() {
    if (g_sharedShaderCache == nullptr) {
        g_sharedShaderCache = new CCShaderCache();
        // The pointer is already set here, so a request for the shared cache made during loading
        // gets this instance instead of starting a second one.
        g_sharedShaderCache->loadDefaultShaders();
    }
    return g_sharedShaderCache;
}

void CCShaderCache::purgeSharedShaderCache() {
    if (g_sharedShaderCache != nullptr) {
        // Gives up only the creation reference; the cache lives on if someone else retained it.
        // The next request builds a new cache with newly made programs.
        g_sharedShaderCache->release();
        g_sharedShaderCache = nullptr;
    }
}

CCShaderCache::~CCShaderCache() {
    for (auto& entry : m_programs) {
        entry.second->release();
    }
}

// Finds the row by a linear search on the key and builds it into the given program. An unknown key
// leaves the program untouched.
void CCShaderCache::loadDefaultShader(CCGLProgram* program, const std::string& key) {
    for (const BuiltinShader& shader : kBuiltinShaders) {
        if (key != shader.key) {
            continue;
        }
        program->initWithVertexShaderByteArray(shader.vertex, shader.fragment);
        // GL applies attribute bindings at the next link, so they must all precede link(). For
        // kCCShader_PositionTexture the flags are true, false, true: position and texture
        // coordinates are bound, colour is not.
        if (shader.position) {
            program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
        }
        if (shader.color) {
            program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
        }
        if (shader.texCoord) {
            program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
        }
        program->link();
        // Uniform locations exist only once a program is linked, so this has to come last.
        program->updateUniforms();
    }
}

void CCShaderCache::loadDefaultShaders() {
    for (const BuiltinShader& shader : kBuiltinShaders) {
        auto* program = new CCGLProgram();
        loadDefaultShader(program, shader.key);
        addProgram(program, shader.key);
        // The count goes from 1 at new to 2 in addProgram and back to 1 here, leaving the map as
        // owner.
        program->release();
    }
}

// Works on whatever program is stored under a built-in key, including one a caller put there.
// Programs under other keys are not rebuilt.
void CCShaderCache::reloadDefaultShaders() {
    for (const BuiltinShader& shader : kBuiltinShaders) {
        if (CCGLProgram* program = programForKey(shader.key)) {
            program->reset();
            loadDefaultShader(program, shader.key);
        }
    }
}

// The result is borrowed: a caller that keeps it past a replacement or purge must retain it.
CCGLProgram* CCShaderCache::programForKey(const char* key) const {
    if (key == nullptr) {
        return nullptr;
    }
    // The map's std::less<> is what accepts a string_view here. Making one from null is undefined,
    // hence the check above.
    auto found = m_programs.find(std::string_view(key));
    return found == m_programs.end() ? nullptr : found->second;
}

void CCShaderCache::addProgram(CCGLProgram* program, const char* key) {
    if (program == nullptr || key == nullptr) {
        return;
    }
    // Retaining before the release below matters when the same program is added again under its
    // key: a count of 1 goes to 2 and back to 1. The other order would reach 0 and destroy it.
    program->retain();
    auto [entry, inserted] = m_programs.emplace(key, program);
    // emplace leaves an existing entry as it was, so the old program is released and swapped by
    // hand.
    if (!inserted) {
        entry->second->release();
        entry->second = program;
    }
}

}  // namespace cocos2d
