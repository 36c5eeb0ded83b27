#pragma once

#include <string>
#include <vector>

#include "CCObject.h"
#include "CCScriptSupport.h"

namespace cocos2d {

class CCNotificationObserver;

// The engine's notification centre: named notifications to native observers (target and
// selector) and to script observers (a script handler per target and name).
//
// A target observes a name once: a second registration of the same target and name is ignored.
// Observers are called in the order they registered; an observer removed while a notification is
// delivered is not called afterwards, one added meanwhile waits for the next post. Targets are not
// retained: a target removes its observers before it dies.
//
// Script observers are called through the script engine's executeNotificationEvent(center, name);
// the script host finds the handler with getObserverHandlerByName(name), which during that call
// gives the handler of the observer being called, so that every script observer of a name gets its
// own call. The centre owns script handlers: unregistering removes them from the script engine.
class CCNotificationCenter : public CCObject {
public:
    static CCNotificationCenter* sharedNotificationCenter();
    static void purgeNotificationCenter();

    // A native observer; obj limits it to notifications posted with that object (null: any).
    void addObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj);
    void removeObserver(CCObject* target, const char* name);
    // Returns how many observers were removed.
    int removeAllObservers(CCObject* target);

    void registerScriptObserver(CCObject* target, ScriptHandler handler, const char* name);
    void unregisterScriptObserver(CCObject* target, const char* name);
    // See above; none when no script observer has the name.
    ScriptHandler getObserverHandlerByName(const char* name) const;

    void postNotification(const char* name);
    void postNotification(const char* name, CCObject* object);

    // Every name posted, in order, for tests.
    const std::vector<std::string>& postedNames() const { return m_postedNames; }
    // Drops every observer (removing script handlers) and the posted names.
    void resetForTesting();

private:
    CCNotificationCenter() = default;
    ~CCNotificationCenter() override;

    bool observerExisted(CCObject* target, const char* name) const;
    void removeObserverAt(std::size_t index);

    std::vector<CCNotificationObserver*> m_observers;
    std::vector<std::string> m_postedNames;
    // The script observer being called, while its call runs.
    const CCNotificationObserver* m_pDeliveringScriptObserver = nullptr;
};

}  // namespace cocos2d
