#include "CCObject.h"

#include "CCCommon.h"
#include "CCPoolManager.h"
#include "CCScriptSupport.h"

namespace cocos2d {

namespace {
unsigned int nextObjectId = 0;
}

CCObject::CCObject() : m_uID(++nextObjectId), m_nLuaID(0), m_uReference(1), m_uAutoReleaseCount(0) {}

CCObject::~CCObject() {
    // Released more often than retained while it sat in a pool: the pool must not release it again.
    if (m_uAutoReleaseCount > 0) {
        CCPoolManager::sharedPoolManager()->removeObject(this);
    }
    if (m_nLuaID != 0) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
            engine->removeScriptObjectByCCObject(this);
        }
    }
}

void CCObject::retain() {
    ++m_uReference;
}

void CCObject::release() {
    if (m_uReference == 0) {
        CCLog("CCObject %u released after its last reference", m_uID);
        return;
    }
    --m_uReference;
    if (m_uReference == 0) {
        delete this;
    }
}

CCObject* CCObject::autorelease() {
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

}  // namespace cocos2d
