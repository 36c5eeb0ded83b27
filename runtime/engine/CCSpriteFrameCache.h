#pragma once

#include <map>
#include <string>

#include "CCObject.h"

namespace cocos2d {

class CCSpriteFrame;

// Sprite frames by name, retained; frames are added by code (or by a caller that reads an atlas).
class CCSpriteFrameCache : public CCObject {
public:
    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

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
