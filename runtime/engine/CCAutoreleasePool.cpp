/*
 * Defers releases by listing objects, one entry for each addition, and mirrors the number of
 * entries in the object's m_uAutoReleaseCount. The pool takes over an existing reference: adding
 * does not retain, and clearing releases once per entry.
 */
#include "CCAutoreleasePool.h"

#include <algorithm>

namespace cocos2d {

CCAutoreleasePool::~CCAutoreleasePool() {
    clear();
}

void CCAutoreleasePool::addObject(CCObject* pObject) {
    m_managedObjects.push_back(pObject);
    ++pObject->m_uAutoReleaseCount;
}

void CCAutoreleasePool::removeObject(CCObject* pObject) {
    const auto removed = std::remove(m_managedObjects.begin(), m_managedObjects.end(), pObject);
    const auto count = static_cast<unsigned int>(m_managedObjects.end() - removed);
    m_managedObjects.erase(removed, m_managedObjects.end());
    // Capped at the object's own count, so the unsigned subtraction cannot wrap.
    pObject->m_uAutoReleaseCount -= std::min(count, pObject->m_uAutoReleaseCount);
}

void CCAutoreleasePool::clear() {
    // Destructors that run here may autorelease more objects: drain until the pool stays empty.
    while (!m_managedObjects.empty()) {
        std::vector<CCObject*> draining;
        draining.swap(m_managedObjects);
        // The whole batch is uncounted before the first release, because a release may free an
        // object that a later step would read.
        for (CCObject* object : draining) {
            --object->m_uAutoReleaseCount;
        }
        for (auto it = draining.rbegin(); it != draining.rend(); ++it) {
            (*it)->release();
        }
    }
}

bool CCAutoreleasePool::contains(const CCObject* pObject) const {
    return std::find(m_managedObjects.begin(), m_managedObjects.end(), pObject) != m_managedObjects.end();
}

}  // namespace cocos2d
