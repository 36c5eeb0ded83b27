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

}  // namespace cocos2d
