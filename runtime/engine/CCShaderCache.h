#pragma once

#include <functional>
#include <map>
#include <string>

#include "CCObject.h"

namespace cocos2d {

class CCGLProgram;

// Keys of the engine's built-in programs.
#define kCCShader_PositionTextureColor "ShaderPositionTextureColor"
#define kCCShader_PositionTextureColorAlphaTest "ShaderPositionTextureColorAlphaTest"
#define kCCShader_PositionColor "ShaderPositionColor"
#define kCCShader_PositionTexture "ShaderPositionTexture"
#define kCCShader_PositionTexture_uColor "ShaderPositionTexture_uColor"
#define kCCShader_PositionTextureA8Color "ShaderPositionTextureA8Color"
#define kCCShader_Position_uColor "ShaderPosition_uColor"

// The programs by key: the built-in ones, loaded at first use, and any a caller adds. The cache
// retains what it holds.
class CCShaderCache : public CCObject {
public:
    static CCShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    void loadDefaultShaders();
    // Builds the built-in programs again in their GL objects (after the context was lost).
    void reloadDefaultShaders();
    // Null for an unknown key.
    CCGLProgram* programForKey(const char* key) const;
    // Replaces (and releases) a program already under the key.
    void addProgram(CCGLProgram* program, const char* key);

private:
    CCShaderCache() = default;
    ~CCShaderCache() override;
    void loadDefaultShader(CCGLProgram* program, const std::string& key);

    // Keys are looked up as the caller gives them, without making a string: drawing asks often.
    std::map<std::string, CCGLProgram*, std::less<>> m_programs;
};

}  // namespace cocos2d
