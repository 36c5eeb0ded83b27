/*
 * Keeps one process-wide map from names to animations, created on first request, with one
 * reference held for each entry. Adding retains, while replacing, removing and destroying the
 * cache release. A looked-up pointer is borrowed, so a caller that needs it beyond the entry's
 * life must retain it.
 */
#include "CCAnimationCache.h"

#include "CCAnimation.h"

namespace cocos2d {

namespace {
CCAnimationCache* sharedCache = nullptr;
}

CCAnimationCache::~CCAnimationCache() {
    for (auto& [name, animation] : m_animations) {
        animation->release();
    }
}

CCAnimationCache* CCAnimationCache::sharedAnimationCache() {
    if (sharedCache == nullptr) {
        sharedCache = new CCAnimationCache();
    }
    return sharedCache;
}

void CCAnimationCache::purgeSharedAnimationCache() {
    CCAnimationCache* cache = sharedCache;
    // Cleared before the release, so code that asks for the shared cache during the teardown gets
    // a new one.
    sharedCache = nullptr;
    if (cache != nullptr) {
        cache->release();
    }
}

void CCAnimationCache::addAnimation(CCAnimation* animation, const char* name) {
    if (animation == nullptr || name == nullptr) {
        return;
    }
    // Retained first: re-adding the animation already stored here could otherwise free it when the
    // slot is released.
    animation->retain();
    CCAnimation*& slot = m_animations[name];
    if (slot != nullptr) {
        slot->release();
    }
    slot = animation;
}

void CCAnimationCache::removeAnimationByName(const char* name) {
    if (name == nullptr) {
        return;
    }
    const auto found = m_animations.find(name);
    if (found == m_animations.end()) {
        return;
    }
    CCAnimation* animation = found->second;
    m_animations.erase(found);
    animation->release();
}

CCAnimation* CCAnimationCache::animationByName(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    const auto found = m_animations.find(name);
    return found == m_animations.end() ? nullptr : found->second;
}

}  // namespace cocos2d
