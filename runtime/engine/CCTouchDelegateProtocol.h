#pragma once

namespace cocos2d {

class CCTouch;
class CCEvent;
class CCSet;

// What the touch dispatcher calls. A targeted delegate gets one touch at a time and claims it by
// returning true from ccTouchBegan; a standard delegate gets every touch as a set.
class CCTouchDelegate {
public:
    CCTouchDelegate() = default;
    virtual ~CCTouchDelegate() = default;

    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) { return false; }
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) {}
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) {}
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) {}

    virtual void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent) {}
    virtual void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent) {}
    virtual void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent) {}
    virtual void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent) {}
};

// Markers of the two kinds of delegate, as engine classes declare them.
class CCTargetedTouchDelegate : public CCTouchDelegate {};
class CCStandardTouchDelegate : public CCTouchDelegate {};

}  // namespace cocos2d
