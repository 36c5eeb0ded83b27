#pragma once

#include <memory>
#include <vector>

#include "CCAutoreleasePool.h"

namespace cocos2d {

// The stack of autorelease pools. There is always one pool; the director calls pop() after every
// frame, which drains the current pool (and drops it when an inner pool was pushed).
class CCPoolManager {
public:
    static CCPoolManager* sharedPoolManager();
    // Drains every pool; the manager itself lives for the process.
    static void purgePoolManager();

    void push();
    void pop();
    void finalize();
    void addObject(CCObject* pObject);
    void removeObject(CCObject* pObject);
    CCAutoreleasePool* getCurReleasePool();

private:
    CCPoolManager();
    std::vector<std::unique_ptr<CCAutoreleasePool>> m_releasePoolStack;
};

}  // namespace cocos2d
