#pragma once

#include <map>
#include <string>
#include <vector>

#include "CCObject.h"

namespace cocos2d {

class CCImage;
class CCTexture2D;

// The textures made from image files, by the file's full path: a second addImage of a path
// gives the texture already made, even if the file changed since, until it is removed. The
// cache retains its textures.
class CCTextureCache : public CCObject {
public:
    static CCTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();

    // Null (logged) for a null name, a missing file or one that does not decode.
    CCTexture2D* addImage(const char* fileimage);
    // A texture of a decoded image under a key of the caller's; null key makes an uncached one.
    CCTexture2D* addUIImage(CCImage* image, const char* key);
    // The key is resolved to a full path as addImage does; null when absent.
    CCTexture2D* textureForKey(const char* key) const;
    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const char* textureKeyName);
    void removeAllTextures();
    // Drops the textures nobody else holds.
    void removeUnusedTextures();

    // The keys held, in order, for tests.
    std::vector<std::string> keys() const;

private:
    CCTextureCache() = default;
    ~CCTextureCache() override;
    static std::string keyFor(const char* name);

    std::map<std::string, CCTexture2D*> m_textures;
};

}  // namespace cocos2d
