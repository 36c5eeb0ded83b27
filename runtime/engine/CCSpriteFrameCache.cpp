/*
 * Reads atlas property lists and keeps their sprite frames by name in one shared cache. Loading an
 * atlas settles on a texture, gets it from the texture cache, then turns each entry of the
 * "frames" dictionary into a frame according to the format number in the metadata. The map owns
 * one reference for each name it holds, so every path that replaces or removes an entry also
 * releases its frame. Lookups lend out the cached frame without adding a reference.
 */
#include "CCSpriteFrameCache.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "runtime/foundation/PropertyList.h"

namespace cocos2d {

namespace {

CCSpriteFrameCache* g_sharedSpriteFrameCache = nullptr;

// The numbers of "{{x,y},{w,h}}", "{x,y}" and the like, in order; missing ones read 0.
std::vector<float> numbersOf(const std::string& text, size_t count) {
    std::vector<float> numbers;
    const char* at = text.c_str();
    while (*at != '\0' && numbers.size() < count) {
        char* end = nullptr;
        // strtof leaves end at the start when no number begins there, so braces and commas are
        // stepped over one character at a time. "{{2,4},{30,40}}" with a count of 4 gives 2, 4,
        // 30, 40, and "{8}" with a count of 2 gives 8, 0.
        const float value = std::strtof(at, &end);
        if (end != at) {
            numbers.push_back(value);
            at = end;
        } else {
            ++at;
        }
    }
    numbers.resize(count, 0.0f);
    return numbers;
}

// The slash is kept so a file name can be appended directly: "ui/menu.plist" gives "ui/", and
// "menu.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
    if (g_sharedSpriteFrameCache == nullptr) {
        g_sharedSpriteFrameCache = new CCSpriteFrameCache();
    }
    return g_sharedSpriteFrameCache;
}

// Drops the cache's own global reference; the next sharedSpriteFrameCache call makes a new, empty
// cache.
void CCSpriteFrameCache::purgeSharedSpriteFrameCache() {
    if (g_sharedSpriteFrameCache != nullptr) {
        g_sharedSpriteFrameCache->release();
        g_sharedSpriteFrameCache = nullptr;
    }
}

CCSpriteFrameCache::~CCSpriteFrameCache() {
    removeSpriteFrames();
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* pszPlist) {
    addSpriteFramesWithFile(pszPlist, nullptr);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName) {
    if (plist == nullptr) {
        return;
    }
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    const std::optional<foundation::Value> contents = foundation::PropertyList::readFile(fullPath);
    if (!contents || !(*contents)["frames"].isDictionary()) {
        CCLog("cocos2d: CCSpriteFrameCache: can't read the atlas %s", plist);
        return;
    }
    const foundation::Value& metadata = (*contents)["metadata"];
    const int format = metadata["format"].intValue();
    std::string texturePath;
    // A texture name from the caller wins and is used as given. A name from the metadata is taken
    // relative to the atlas's folder. Failing both, the atlas's extension is replaced, so
    // "ui/menu.plist" looks for "ui/menu.png".
    if (textureFileName != nullptr) {
        texturePath = textureFileName;
    } else if (!metadata["textureFileName"].stringValue().empty()) {
        texturePath = folderOf(fullPath) + metadata["textureFileName"].stringValue();
    } else {
        texturePath = fullPath.substr(0, fullPath.rfind('.')) + ".png";
    }
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
    if (texture == nullptr) {
        CCLog("cocos2d: CCSpriteFrameCache: can't load the texture %s of %s", texturePath.c_str(), plist);
        return;
    }
    for (const auto& [name, frame] : (*contents)["frames"].dictionary()) {
        CCRect rect;
        CCPoint offset;
        CCSize originalSize;
        bool rotated = false;
        // Format 0 stores each number under its own key and has no rotation; the original size is
        // read without its sign.
        if (format == 0) {
            rect = CCRect(frame["x"].floatValue(), frame["y"].floatValue(), frame["width"].floatValue(),
                          frame["height"].floatValue());
            offset = CCPoint(frame["offsetX"].floatValue(), frame["offsetY"].floatValue());
            originalSize = CCSize(std::abs(frame["originalWidth"].floatValue()),
                                  std::abs(frame["originalHeight"].floatValue()));
        } else if (format == 1 || format == 2) {
            // Formats 1 and 2 pack the numbers into strings. A "rotated" key counts in format 2
            // alone.
            const std::vector<float> r = numbersOf(frame["frame"].stringValue(), 4);
            const std::vector<float> o = numbersOf(frame["offset"].stringValue(), 2);
            const std::vector<float> s = numbersOf(frame["sourceSize"].stringValue(), 2);
            rect = CCRect(r[0], r[1], r[2], r[3]);
            offset = CCPoint(o[0], o[1]);
            originalSize = CCSize(s[0], s[1]);
            rotated = format == 2 && frame["rotated"].boolValue();
        } else if (format == 3) {
            // Format 3 takes the origin from "textureRect" but the size from "spriteSize", so the
            // last two numbers of "textureRect" go unused.
            const std::vector<float> size = numbersOf(frame["spriteSize"].stringValue(), 2);
            const std::vector<float> r = numbersOf(frame["textureRect"].stringValue(), 4);
            const std::vector<float> o = numbersOf(frame["spriteOffset"].stringValue(), 2);
            const std::vector<float> s = numbersOf(frame["spriteSourceSize"].stringValue(), 2);
            rotated = frame["textureRotated"].boolValue();
            rect = CCRect(r[0], r[1], size[0], size[1]);
            offset = CCPoint(o[0], o[1]);
            originalSize = CCSize(s[0], s[1]);
        } else {
            // The format is the same for the whole atlas, so an unknown one stops at the first
            // entry, before any frame is added.
            CCLog("cocos2d: CCSpriteFrameCache: atlas format %d of %s is not known", format, plist);
            return;
        }
        // Atlas numbers are pixels, which is what this overload expects. The new frame is
        // autoreleased and lives on through the cache's reference.
        addSpriteFrame(CCSpriteFrame::createWithTexture(texture, rect, rotated, offset, originalSize),
                       name.c_str());
    }
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* pobFrame, const char* pszFrameName) {
    if (pobFrame == nullptr || pszFrameName == nullptr) {
        return;
    }
    // Retaining before the old entry is released keeps the frame alive when the same frame is
    // added again under its name. With a different frame, the newer one takes over the name.
    pobFrame->retain();
    auto [entry, inserted] = m_frames.emplace(pszFrameName, pobFrame);
    if (!inserted) {
        entry->second->release();
        entry->second = pobFrame;
    }
}

// The caller must retain the frame if it has to outlive its removal from the cache.
CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* pszName) const {
    if (pszName == nullptr) {
        return nullptr;
    }
    auto found = m_frames.find(pszName);
    if (found == m_frames.end()) {
        CCLog("cocos2d: CCSpriteFrameCache: Frame '%s' not found", pszName);
        return nullptr;
    }
    return found->second;
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* pszName) {
    if (pszName == nullptr) {
        return;
    }
    auto found = m_frames.find(pszName);
    if (found != m_frames.end()) {
        found->second->release();
        m_frames.erase(found);
    }
}

void CCSpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : m_frames) {
        entry.second->release();
    }
    m_frames.clear();
}

// A frame whose sole reference is the cache's own is dropped. One cached under two names has two
// references and therefore stays. Erasing returns the next entry, so the loop advances by itself
// only past frames it keeps.
void CCSpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto entry = m_frames.begin(); entry != m_frames.end();) {
        if (entry->second->isSingleReference()) {
            entry->second->release();
            entry = m_frames.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace cocos2d
