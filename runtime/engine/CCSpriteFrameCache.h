#pragma once

#include <map>
#include <string>

#include "CCObject.h"

namespace cocos2d {

class CCSpriteFrame;

// Sprite frames by name, retained: added by code, or read from an atlas property list (formats
// 0 to 3 of the texture packers: "frames" by name, "metadata" with the format and the texture's
// file name, values in pixels).
class CCSpriteFrameCache : public CCObject {
public:
    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    // The texture is the metadata's textureFileName beside the list, else the list's name with
    // ".png". A list that can't be read or a texture that can't be loaded adds nothing (logged);
    // frames of an unknown format are skipped.
    void addSpriteFramesWithFile(const char* pszPlist);
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);

    // A frame already under the name is replaced.
    void addSpriteFrame(CCSpriteFrame* pobFrame, const char* pszFrameName);
    // Null (logged) when no frame has the name.
    CCSpriteFrame* spriteFrameByName(const char* pszName) const;
    void removeSpriteFrameByName(const char* pszName);
    void removeSpriteFrames();
    // Drops the frames nobody else holds.
    void removeUnusedSpriteFrames();

private:
    CCSpriteFrameCache() = default;
    ~CCSpriteFrameCache() override;

    std::map<std::string, CCSpriteFrame*> m_frames;
};

}  // namespace cocos2d
