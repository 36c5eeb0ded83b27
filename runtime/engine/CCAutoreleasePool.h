#pragma once

#include <vector>

#include "CCObject.h"

namespace cocos2d {

// One pool of pending releases. An object put in n times is released n times when the pool is
// cleared.
class CCAutoreleasePool {
public:
    CCAutoreleasePool() = default;
    ~CCAutoreleasePool();
    CCAutoreleasePool(const CCAutoreleasePool&) = delete;
    CCAutoreleasePool& operator=(const CCAutoreleasePool&) = delete;

    void addObject(CCObject* pObject);
    // Forgets every entry of a dying object without releasing it.
    void removeObject(CCObject* pObject);
    // Releases every entry; objects autoreleased by the destructors that run are released too.
    void clear();
    bool contains(const CCObject* pObject) const;
    unsigned int count() const { return static_cast<unsigned int>(m_managedObjects.size()); }

private:
    std::vector<CCObject*> m_managedObjects;
};

}  // namespace cocos2d
