#pragma once

#include <climits>

#include "CCNode.h"

namespace cocos2d {

// A full-window node that takes touches.
//
// Registration (registerWithTouchDispatcher), while touch is enabled and the layer runs:
// - with a script touch handler: multi-touch handlers as a standard delegate at priority 0,
//   others as a targeted delegate with the handler's priority and swallowing;
// - otherwise by touch mode: all at once as a standard delegate at priority 0, one by one as a
//   targeted delegate at the layer's touch priority, swallowing unless the node's swallowing was
//   turned off.
// A script touch handler gets the touches through the script engine's executeLayerTouchEvent
// (one by one; a non-zero answer to "began" claims the touch) or executeLayerTouchesEvent.
class CCLayer : public CCNode {
public:
    CCLayer();
    ~CCLayer() override;

    static CCLayer* create();
    bool init() override;

    void registerWithTouchDispatcher() override;

    // Changing the mode, swallowing or priority of a layer with touch enabled registers it
    // again. A layer starts all at once.
    void setTouchMode(ccTouchesMode mode) override;
    void setTouchSwallowEnabled(bool swallow) override;
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const { return m_nLayerTouchPriority; }

    // The layer owns the handler: a new one, unregistering, and the layer's death remove the
    // previous one from the script engine. Takes effect at the next registration.
    virtual void registerScriptTouchHandler(ScriptHandler handler, bool bIsMultiTouches = false,
                                            int nPriority = INT_MIN, bool bSwallowsTouches = false);
    virtual void unregisterScriptTouchHandler();
    ScriptHandler getScriptTouchHandler() const { return m_scriptTouchHandler; }
    bool isScriptTouchMultiTouches() const { return m_bScriptTouchMultiTouches; }

    bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent) override;
    void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent) override;
    void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent) override;
    void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent) override;

private:
    int executeScriptTouchHandler(int eventType, CCTouch* pTouch);
    int executeScriptTouchesHandler(int eventType, CCSet* pTouches);
    void registerAgainIfEnabled();

    int m_nLayerTouchPriority = 0;
    ScriptHandler m_scriptTouchHandler;
    bool m_bScriptTouchMultiTouches = false;
    int m_nScriptTouchPriority = INT_MIN;
    bool m_bScriptTouchSwallows = false;
};

}  // namespace cocos2d
