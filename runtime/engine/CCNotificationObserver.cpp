#include "CCNotificationObserver.h"

namespace cocos2d {

CCNotificationObserver::CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name,
                                               CCObject* obj)
    : m_target(target), m_selector(selector), m_name(name != nullptr ? name : ""), m_object(obj) {}

CCNotificationObserver::CCNotificationObserver(CCObject* target, ScriptHandler handler, const char* name)
    : m_target(target),
      m_selector(nullptr),
      m_name(name != nullptr ? name : ""),
      m_object(nullptr),
      m_handler(handler) {}

void CCNotificationObserver::performSelector(CCObject* obj) {
    if (m_target != nullptr && m_selector != nullptr) {
        // Without an object of its own the observer hands over the one it listens to.
        (m_target->*m_selector)(obj != nullptr ? obj : m_object);
    }
}

}  // namespace cocos2d
