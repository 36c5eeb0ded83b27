#include "CCSpriteFrameCache.h"

#include "CCCommon.h"
#include "CCSpriteFrame.h"

namespace cocos2d {

namespace {
CCSpriteFrameCache* g_sharedSpriteFrameCache = nullptr;
}

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
    if (g_sharedSpriteFrameCache == nullptr) {
        g_sharedSpriteFrameCache = new CCSpriteFrameCache();
    }
    return g_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache() {
    if (g_sharedSpriteFrameCache != nullptr) {
        g_sharedSpriteFrameCache->release();
        g_sharedSpriteFrameCache = nullptr;
    }
}

CCSpriteFrameCache::~CCSpriteFrameCache() {
    removeSpriteFrames();
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* pobFrame, const char* pszFrameName) {
    if (pobFrame == nullptr || pszFrameName == nullptr) {
        return;
    }
    pobFrame->retain();
    auto [entry, inserted] = m_frames.emplace(pszFrameName, pobFrame);
    if (!inserted) {
        entry->second->release();
        entry->second = pobFrame;
    }
}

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
