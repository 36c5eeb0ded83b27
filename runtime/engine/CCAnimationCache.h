#pragma once

#include <map>
#include <string>

#include "CCObject.h"

namespace cocos2d {

class CCAnimation;

// The process's animations by name, so that one animation is built once and played anywhere.
class CCAnimationCache : public CCObject {
public:
    ~CCAnimationCache() override;

    static CCAnimationCache* sharedAnimationCache();
    // Drops the cache and every animation in it; the next sharedAnimationCache() is empty.
    static void purgeSharedAnimationCache();

    // Replaces an animation of the same name. A null animation or name is ignored.
    void addAnimation(CCAnimation* animation, const char* name);
    void removeAnimationByName(const char* name);
    // Null for an unknown name.
    CCAnimation* animationByName(const char* name) const;

private:
    CCAnimationCache() = default;

    std::map<std::string, CCAnimation*> m_animations;
};

}  // namespace cocos2d
