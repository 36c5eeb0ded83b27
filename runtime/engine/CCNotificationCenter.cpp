/*
 * Keeps one list of observers, native and script, and delivers each posted name to those that
 * match it. Registration appends to the list after a duplicate check, and every removal goes
 * through removeObserverAt, which marks the observer so that a post already under way passes over
 * it. A post works on its own retained copy of the matching observers, so callbacks may add,
 * remove or post again. Script observers get no handler as an argument: the post records which one
 * is being called, and getObserverHandlerByName reads that record.
 */
#include "CCNotificationCenter.h"

#include <cstring>

#include "CCNotificationObserver.h"
#include "runtime/foundation/RecentRecord.h"

namespace cocos2d {

namespace {

CCNotificationCenter* sharedCenter = nullptr;

// Compares text, not pointers; a null name matches no observer.
bool sameName(const CCNotificationObserver* observer, const char* name) {
    return name != nullptr && observer->getName() == name;
}

}  // namespace

CCNotificationCenter* CCNotificationCenter::sharedNotificationCenter() {
    if (sharedCenter == nullptr) {
        sharedCenter = new CCNotificationCenter();
    }
    return sharedCenter;
}

// The shared pointer is cleared before the release, so a call to sharedNotificationCenter during
// the destructor makes a new centre instead of returning the dying one.
void CCNotificationCenter::purgeNotificationCenter() {
    CCNotificationCenter* center = sharedCenter;
    sharedCenter = nullptr;
    if (center != nullptr) {
        center->release();
    }
}

CCNotificationCenter::~CCNotificationCenter() {
    resetForTesting();
}

// Neither the object nor the kind of observer counts: a target with a native observer for a name
// can't add a script one for it, nor a second one for another object.
bool CCNotificationCenter::observerExisted(CCObject* target, const char* name) const {
    for (const CCNotificationObserver* observer : m_observers) {
        if (observer->getTarget() == target && sameName(observer, name)) {
            return true;
        }
    }
    return false;
}

void CCNotificationCenter::addObserver(CCObject* target, SEL_CallFuncO selector, const char* name,
                                       CCObject* obj) {
    if (name == nullptr || selector == nullptr || observerExisted(target, name)) {
        return;
    }
    m_observers.push_back(new CCNotificationObserver(target, selector, name, obj));
}

void CCNotificationCenter::registerScriptObserver(CCObject* target, ScriptHandler handler, const char* name) {
    if (name == nullptr || !handler || observerExisted(target, name)) {
        return;
    }
    m_observers.push_back(new CCNotificationObserver(target, handler, name));
}

void CCNotificationCenter::removeObserverAt(std::size_t index) {
    CCNotificationObserver* observer = m_observers[index];
    m_observers.erase(m_observers.begin() + static_cast<std::ptrdiff_t>(index));
    // The mark reaches posts that still hold this observer in their copy. The list's reference
    // goes last, as the handler id is still read from the observer below.
    observer->markRemoved();
    if (observer->getHandler()) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
            engine->removeScriptHandler(observer->getHandler().id);
        }
    }
    observer->release();
}

void CCNotificationCenter::removeObserver(CCObject* target, const char* name) {
    for (std::size_t i = 0; i < m_observers.size(); ++i) {
        if (m_observers[i]->getTarget() == target && sameName(m_observers[i], name)) {
            removeObserverAt(i);
            return;
        }
    }
}

int CCNotificationCenter::removeAllObservers(CCObject* target) {
    int removed = 0;
    // Runs backwards because erasing shifts later entries down: with targets A, B, A it removes
    // index 2, then 0, and returns 2.
    for (std::size_t i = m_observers.size(); i > 0; --i) {
        if (m_observers[i - 1]->getTarget() == target) {
            removeObserverAt(i - 1);
            ++removed;
        }
    }
    return removed;
}

// Unlike removeObserver, leaves a native observer of the same target and name in place.
void CCNotificationCenter::unregisterScriptObserver(CCObject* target, const char* name) {
    for (std::size_t i = 0; i < m_observers.size(); ++i) {
        if (m_observers[i]->getTarget() == target && sameName(m_observers[i], name) &&
            m_observers[i]->getHandler()) {
            removeObserverAt(i);
            return;
        }
    }
}

ScriptHandler CCNotificationCenter::getObserverHandlerByName(const char* name) const {
    if (m_pDeliveringScriptObserver != nullptr && sameName(m_pDeliveringScriptObserver, name)) {
        return m_pDeliveringScriptObserver->getHandler();
    }
    for (const CCNotificationObserver* observer : m_observers) {
        if (sameName(observer, name) && observer->getHandler()) {
            return observer->getHandler();
        }
    }
    return ScriptHandler();
}

void CCNotificationCenter::postNotification(const char* name) {
    postNotification(name, nullptr);
}

void CCNotificationCenter::postNotification(const char* name, CCObject* object) {
    if (name == nullptr) {
        return;
    }
    // Recorded before delivery, so a name posted from a callback comes after this one, and names
    // without observers are recorded too.
    foundation::rememberRecent(m_postedNames, name);
    // The observers of this moment, each held until its call returns; removal marks them.
    std::vector<CCNotificationObserver*> observers;
    for (CCNotificationObserver* observer : m_observers) {
        // The object filters only when both sides have one: an observer of X is skipped for a post
        // with Y but called for a post with null.
        if (sameName(observer, name) &&
            (observer->getObject() == nullptr || object == nullptr || observer->getObject() == object)) {
            observer->retain();
            observers.push_back(observer);
        }
    }
    for (CCNotificationObserver* observer : observers) {
        if (observer->isRemoved()) {
            continue;
        }
        if (observer->getHandler()) {
            if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
                // Saved for nested posts: if a handler for "a" posts "b", lookups find the
                // observer of "b" during the inner call and that of "a" again afterwards.
                const CCNotificationObserver* outer = m_pDeliveringScriptObserver;
                m_pDeliveringScriptObserver = observer;
                engine->executeNotificationEvent(this, name);
                m_pDeliveringScriptObserver = outer;
            }
        } else {
            observer->performSelector(object);
        }
    }
    // For an observer removed during delivery this may be the last reference, which deletes it.
    for (CCNotificationObserver* observer : observers) {
        observer->release();
    }
}

void CCNotificationCenter::resetForTesting() {
    while (!m_observers.empty()) {
        removeObserverAt(m_observers.size() - 1);
    }
    m_postedNames.clear();
    m_pDeliveringScriptObserver = nullptr;
}

}  // namespace cocos2d
