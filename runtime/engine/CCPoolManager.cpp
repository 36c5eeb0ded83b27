/*
 * Keeps a stack of autorelease pools whose top one receives new objects. CCObject adds itself
 * through autorelease() and, if it dies while still pooled, takes itself out again.
 */
#include "CCPoolManager.h"

namespace cocos2d {

CCPoolManager* CCPoolManager::sharedPoolManager() {
    // Never destroyed: objects that die during process exit still reach their pool.
    static CCPoolManager* const manager = new CCPoolManager();
    return manager;
}

void CCPoolManager::purgePoolManager() {
    sharedPoolManager()->finalize();
}

CCPoolManager::CCPoolManager() {
    m_releasePoolStack.push_back(std::make_unique<CCAutoreleasePool>());
}

void CCPoolManager::push() {
    m_releasePoolStack.push_back(std::make_unique<CCAutoreleasePool>());
}

// The bottom pool is emptied but kept, because the other methods call back() without checking for
// an empty stack.
void CCPoolManager::pop() {
    m_releasePoolStack.back()->clear();
    if (m_releasePoolStack.size() > 1) {
        m_releasePoolStack.pop_back();
    }
}

void CCPoolManager::finalize() {
    while (m_releasePoolStack.size() > 1) {
        pop();
    }
    m_releasePoolStack.back()->clear();
}

void CCPoolManager::addObject(CCObject* pObject) {
    m_releasePoolStack.back()->addObject(pObject);
}

void CCPoolManager::removeObject(CCObject* pObject) {
    // An object may have been autoreleased under several pools, so the whole stack is searched.
    for (auto& pool : m_releasePoolStack) {
        pool->removeObject(pObject);
    }
}

CCAutoreleasePool* CCPoolManager::getCurReleasePool() {
    return m_releasePoolStack.back().get();
}

}  // namespace cocos2d
