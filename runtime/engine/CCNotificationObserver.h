#pragma once

#include <string>

#include "CCObject.h"
#include "CCScriptSupport.h"

namespace cocos2d {

// One observer of the notification centre: a native target and selector, or a script handler.
class CCNotificationObserver : public CCObject {
public:
    CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj);
    CCNotificationObserver(CCObject* target, ScriptHandler handler, const char* name);

    void performSelector(CCObject* obj);

    CCObject* getTarget() const { return m_target; }
    SEL_CallFuncO getSelector() const { return m_selector; }
    const std::string& getName() const { return m_name; }
    // The object the observer listens to; null for any.
    CCObject* getObject() const { return m_object; }
    ScriptHandler getHandler() const { return m_handler; }
    bool isRemoved() const { return m_bRemoved; }
    void markRemoved() { m_bRemoved = true; }

private:
    CCObject* m_target;
    SEL_CallFuncO m_selector;
    std::string m_name;
    CCObject* m_object;
    ScriptHandler m_handler;
    bool m_bRemoved = false;
};

}  // namespace cocos2d
