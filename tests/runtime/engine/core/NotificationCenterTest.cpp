/*
 * Checks who is called by a post, in which order and with which object, for both native and script
 * observers. Each observer appends a line to the shared calls list, and so does the recording
 * script engine, so one comparison covers the callers, their order and what they were handed. The
 * native observers live on the stack and must be taken out of the centre before a test body ends,
 * because the fixture resets the centre only afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCNotificationCenter.h"
#include "CCString.h"
#include "tests/runtime/engine/core/EngineFixture.h"
#include "tests/runtime/engine/core/RecordingScriptEngine.h"

namespace {

using cocos2d::CCNotificationCenter;
using cocos2d::CCObject;

// Writes its name into the shared list on each call, followed by the text of the posted object if
// that is a string. With m_removeOnCall set it also unregisters that target from inside the call,
// which changes the centre's list while a post is going through it.
class Observer : public CCObject {
public:
    Observer(std::string name, std::vector<std::string>& calls) : m_name(std::move(name)), m_calls(calls) {}
    void onEvent(CCObject* object) {
        // The cast gives null for a post without an object as well as for other types, and then
        // the bare name is written: "any" instead of "any:mine".
        auto* text = dynamic_cast<cocos2d::CCString*>(object);
        m_calls.push_back(m_name + (text ? ":" + text->m_sString : ""));
        if (m_removeOnCall != nullptr) {
            CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(m_removeOnCall);
        }
    }
    CCObject* m_removeOnCall = nullptr;

private:
    std::string m_name;
    std::vector<std::string>& m_calls;
};

class NotificationCenterTest : public EngineFixture {
protected:
    CCNotificationCenter* center() { return CCNotificationCenter::sharedNotificationCenter(); }
    void observe(Observer& observer, const char* name, CCObject* object = nullptr) {
        center()->addObserver(&observer, callfuncO_selector(Observer::onEvent), name, object);
    }
    std::vector<std::string> calls;
};

TEST_F(NotificationCenterTest, ObserversAreCalledInRegistrationOrderOncePerTarget) {
    Observer first("first", calls), second("second", calls), other("other", calls);
    observe(second, "APP_ENTER_BACKGROUND");
    observe(first, "APP_ENTER_BACKGROUND");
    // The same target and name a second time: it adds no call and does not move second behind
    // first.
    observe(second, "APP_ENTER_BACKGROUND");
    observe(other, "APP_ENTER_FOREGROUND");
    center()->postNotification("APP_ENTER_BACKGROUND");
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(center()->postedNames(), std::vector<std::string>{"APP_ENTER_BACKGROUND"});
    // Must happen here: the observers are destroyed at the end of the body, before TearDown runs.
    center()->removeAllObservers(&first);
    center()->removeAllObservers(&second);
    center()->removeAllObservers(&other);
}

TEST_F(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalledAfterwards) {
    Observer remover("remover", calls), removed("removed", calls), last("last", calls);
    // The remover is registered first, so removed is taken out before its turn in the very first
    // post and never gets into the list. In the second post the removal finds nothing left to do.
    remover.m_removeOnCall = &removed;
    observe(remover, "tick");
    observe(removed, "tick");
    observe(last, "tick");
    center()->postNotification("tick");
    center()->postNotification("tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "last", "remover", "last"}));
    center()->removeAllObservers(&remover);
    center()->removeAllObservers(&last);
}

TEST_F(NotificationCenterTest, AnObserverOfAnObjectHearsOnlyThatObject) {
    auto* mine = cocos2d::CCString::create("mine");
    auto* theirs = cocos2d::CCString::create("theirs");
    Observer picky("picky", calls), any("any", calls);
    observe(picky, "changed", mine);
    observe(any, "changed");
    center()->postNotification("changed", theirs);
    center()->postNotification("changed", mine);
    // A post without an object also reaches an observer tied to one, and that observer is handed
    // its own object: the line is "picky:mine", while the untied one gets null and writes "any".
    center()->postNotification("changed");
    EXPECT_EQ(calls, (std::vector<std::string>{"any:theirs", "picky:mine", "any:mine", "picky:mine", "any"}));
    center()->removeAllObservers(&picky);
    center()->removeAllObservers(&any);
}

TEST_F(NotificationCenterTest, EveryScriptObserverOfANameIsCalledWithItsOwnHandler) {
    // The engine writes to the same list as the observers, so handler removals and notifications
    // appear in their true order.
    RecordingScriptEngine::install(calls);
    CCObject first, second;
    center()->registerScriptObserver(&first, cocos2d::ScriptHandler(11), "APP_ENTER_FOREGROUND");
    center()->registerScriptObserver(&second, cocos2d::ScriptHandler(12), "APP_ENTER_FOREGROUND");
    center()->postNotification("APP_ENTER_FOREGROUND");
    // During a post the same query gives the handler whose turn it is, which is how the recorded
    // lines come to show 11 and then 12.
    EXPECT_EQ(center()->getObserverHandlerByName("APP_ENTER_FOREGROUND"), cocos2d::ScriptHandler(11))
        << "outside a post: the first script observer";

    center()->unregisterScriptObserver(&first, "APP_ENTER_FOREGROUND");
    center()->postNotification("APP_ENTER_FOREGROUND");
    EXPECT_EQ(calls, (std::vector<std::string>{"notification:APP_ENTER_FOREGROUND:11",
                                               "notification:APP_ENTER_FOREGROUND:12", "removeHandler:11",
                                               "notification:APP_ENTER_FOREGROUND:12"}));
    // Placed after the comparison, so its own removeHandler line is not part of the expected list.
    center()->unregisterScriptObserver(&second, "APP_ENTER_FOREGROUND");
}

}  // namespace
