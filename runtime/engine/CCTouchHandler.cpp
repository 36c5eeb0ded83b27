/*
 * Pairs a touch delegate with its priority and, when the delegate is also a CCObject, retains that
 * object from construction to destruction; other delegates are not retained.
 */
#include "CCTouchHandler.h"

#include "CCTouchDelegateProtocol.h"

namespace cocos2d {

CCTouchHandler::CCTouchHandler(CCTouchDelegate* pDelegate, int nPriority)
    : m_pDelegate(pDelegate), m_pDelegateObject(dynamic_cast<CCObject*>(pDelegate)), m_nPriority(nPriority) {
    if (m_pDelegateObject != nullptr) {
        m_pDelegateObject->retain();
    }
}

CCTouchHandler::~CCTouchHandler() {
    if (m_pDelegateObject != nullptr) {
        m_pDelegateObject->release();
    }
}

}  // namespace cocos2d
