#pragma once

#include "CCGeometry.h"
#include "CCLayerColor.h"
#include "CCScriptSupport.h"
#include "extensions/luabinding/ScriptHandlerSlot.h"

namespace cocos2d {
class CCTouch;
class CCEvent;
}  // namespace cocos2d

// A full-window modal mask that swallows every touch except in one rectangular hole (world
// coordinates; the zero rectangle is no hole). A touch that begins in the hole is also handed to
// the nodes below; when it ends the script handler learns whether it stayed in the hole.
//
// It sits in the dispatcher at -129, before the menus and lists at -128. With no hole it swallows
// every touch, also after a hole was used and taken away again: a mask that let touches through
// once its hole is gone would no longer be modal.
class LQMaskLayer : public cocos2d::CCLayerColor {
public:
    static constexpr int kTouchPriority = -129;

    // Window-sized, with touch on. Null when the colour layer is refused.
    static LQMaskLayer* create(const cocos2d::ccColor4B& color);

    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent) override;
    void ccTouchMoved(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent) override;
    void ccTouchEnded(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent) override;
    void ccTouchCancelled(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent) override;

    void setTouchRect(const cocos2d::CCRect& rect) { m_touchRect = rect; }
    const cocos2d::CCRect& getTouchRect() const { return m_touchRect; }
    const cocos2d::CCPoint& getLastTouchPoint() const { return m_lastTouchPoint; }

    // Called with one boolean at the end of every touch: true when it began in the hole and never
    // left it. The mask owns the id.
    void registerScriptEventHandler(cocos2d::ScriptHandler handler);
    void unregisterScriptEventHandler();

private:
    bool hasHole() const;
    void setSwallowsTouches(bool swallows);
    // The touch again through the dispatcher, undebounced, for the handlers below the mask.
    void redispatch(cocos2d::CCTouch* touch, cocos2d::CCEvent* event, unsigned int phase);
    void forgetTrackedTouch();
    void reportEnd(bool stayedInHole);

    cocos2d::CCRect m_touchRect;
    cocos2d::CCPoint m_lastTouchPoint;
    // The touch followed, by id: a pointer could be reused by a later touch after a cancel the
    // mask never sees the end of, and that touch would slip through.
    int m_nTrackedTouchId = 0;
    bool m_bTracking = false;
    bool m_bMovedOut = false;
    bool m_bInHole = false;
    // True while the mask's own re-dispatch runs, so it does not take its own touch again.
    bool m_bRedispatching = false;
    ScriptHandlerSlot m_handler;
};
