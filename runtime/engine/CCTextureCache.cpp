/*
 * Keeps one texture per resolved path and hands out borrowed pointers to it. Adding looks the key
 * up first and decodes and uploads only on a miss; the reference from new then becomes the cache's
 * own. Each removal gives that reference back, so a texture lives on only where someone else
 * retained it.
 */
#include "CCTextureCache.h"

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCTexture2D.h"

namespace cocos2d {

namespace {
CCTextureCache* g_sharedTextureCache = nullptr;
}

// Created on first use, with no locking; the pointer holds the one reference that the purge
// releases.
CCTextureCache* CCTextureCache::sharedTextureCache() {
    if (g_sharedTextureCache == nullptr) {
        g_sharedTextureCache = new CCTextureCache();
    }
    return g_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache() {
    if (g_sharedTextureCache != nullptr) {
        g_sharedTextureCache->release();
        // Cleared so that the next sharedTextureCache call makes a new, empty cache.
        g_sharedTextureCache = nullptr;
    }
}

CCTextureCache::~CCTextureCache() {
    removeAllTextures();
}

// Adding, lookup and removal by name all resolve here, so different names that resolve to one path
// share an entry.
std::string CCTextureCache::keyFor(const char* name) {
    return CCFileUtils::sharedFileUtils()->fullPathForFilename(name);
}

CCTexture2D* CCTextureCache::addImage(const char* fileimage) {
    if (fileimage == nullptr || fileimage[0] == '\0') {
        CCLog("CCTextureCache: no image name given");
        return nullptr;
    }
    const std::string fullPath = keyFor(fileimage);
    auto found = m_textures.find(fullPath);
    if (found != m_textures.end()) {
        return found->second;
    }
    CCImage image;
    if (!image.initWithImageFileThreadSafe(fullPath.c_str(), CCImage::kFmtUnKnown)) {
        CCLog("CCTextureCache: can't make a texture of %s", fileimage);
        return nullptr;
    }
    auto* texture = new CCTexture2D();
    if (!texture->initWithImage(&image)) {
        // Nothing has been stored yet, so this release frees the failed texture and a later call
        // can try again.
        texture->release();
        CCLog("CCTextureCache: can't upload %s", fileimage);
        return nullptr;
    }
    m_textures.emplace(fullPath, texture);
    return texture;
}

CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key) {
    if (image == nullptr) {
        return nullptr;
    }
    std::string fullPath;
    if (key != nullptr) {
        fullPath = keyFor(key);
        auto found = m_textures.find(fullPath);
        if (found != m_textures.end()) {
            // A key already in use wins: the stored texture is returned and the image given is
            // ignored.
            return found->second;
        }
    }
    auto* texture = new CCTexture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    if (key == nullptr) {
        // No map entry owns this one, so the caller must retain it to keep it past the current
        // pool.
        texture->autorelease();
        return texture;
    }
    m_textures.emplace(fullPath, texture);
    return texture;
}

CCTexture2D* CCTextureCache::textureForKey(const char* key) const {
    if (key == nullptr) {
        return nullptr;
    }
    auto found = m_textures.find(keyFor(key));
    return found == m_textures.end() ? nullptr : found->second;
}

void CCTextureCache::removeTexture(CCTexture2D* texture) {
    if (texture == nullptr) {
        return;
    }
    // The map is ordered by path, so finding a texture by pointer means walking the entries.
    // Taking the next position from erase keeps the walk valid after a removal.
    for (auto entry = m_textures.begin(); entry != m_textures.end();) {
        if (entry->second == texture) {
            entry->second->release();
            entry = m_textures.erase(entry);
        } else {
            ++entry;
        }
    }
}

void CCTextureCache::removeTextureForKey(const char* textureKeyName) {
    if (textureKeyName == nullptr) {
        return;
    }
    auto found = m_textures.find(keyFor(textureKeyName));
    if (found != m_textures.end()) {
        found->second->release();
        m_textures.erase(found);
    }
}

void CCTextureCache::removeAllTextures() {
    for (auto& entry : m_textures) {
        entry.second->release();
    }
    m_textures.clear();
}

void CCTextureCache::removeUnusedTextures() {
    for (auto entry = m_textures.begin(); entry != m_textures.end();) {
        // A single reference is the cache's own, so releasing it here frees the texture.
        if (entry->second->isSingleReference()) {
            entry->second->release();
            entry = m_textures.erase(entry);
        } else {
            ++entry;
        }
    }
}

std::vector<std::string> CCTextureCache::keys() const {
    std::vector<std::string> result;
    for (const auto& entry : m_textures) {
        result.push_back(entry.first);
    }
    return result;
}

}  // namespace cocos2d
