#pragma once

namespace cocos2d {

// The engine's reference-counted base object. A new object has a count of 1; autorelease()
// hands one reference to the current pool, which the director drains after every frame.
class CCObject {
public:
    CCObject();
    virtual ~CCObject();
    CCObject(const CCObject&) = delete;
    CCObject& operator=(const CCObject&) = delete;

    void retain();
    void release();
    CCObject* autorelease();
    unsigned int retainCount() const { return m_uReference; }
    bool isSingleReference() const { return m_uReference == 1; }

    virtual bool isEqual(const CCObject* pObject) const { return this == pObject; }
    // Called by the scheduler every frame for a target scheduled with scheduleUpdateForTarget.
    virtual void update(float dt) {}

    // Process-wide object number, never reused.
    unsigned int m_uID;
    // The script host's reference to this object (0 until it is first pushed to a script);
    // the object tells the script engine when it dies so that the reference is cleared.
    int m_nLuaID;

protected:
    unsigned int m_uReference;
    // Number of times the object sits in an autorelease pool.
    unsigned int m_uAutoReleaseCount;

    friend class CCAutoreleasePool;
};

class CCNode;
class CCEvent;

// Member callbacks the engine calls on its objects.
typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncND)(CCNode*, void*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
typedef void (CCObject::*SEL_EventHandler)(CCEvent*);

#define schedule_selector(_SELECTOR) (::cocos2d::SEL_SCHEDULE)(&_SELECTOR)
#define callfunc_selector(_SELECTOR) (::cocos2d::SEL_CallFunc)(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) (::cocos2d::SEL_CallFuncN)(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) (::cocos2d::SEL_CallFuncND)(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) (::cocos2d::SEL_CallFuncO)(&_SELECTOR)
#define menu_selector(_SELECTOR) (::cocos2d::SEL_MenuHandler)(&_SELECTOR)
#define event_selector(_SELECTOR) (::cocos2d::SEL_EventHandler)(&_SELECTOR)

}  // namespace cocos2d
