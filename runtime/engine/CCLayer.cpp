/*
 * Connects a window-sized node to the touch dispatcher and passes its touches on to a script
 * handler if one is set. The touch settings are plain fields that registerWithTouchDispatcher
 * hands over as arguments, so the setters register an enabled layer again after a change. Incoming
 * touches arrive at the ccTouch and ccTouches methods, which go through the two execute helpers to
 * the script engine. Without a handler those methods do nothing, except that ccTouchBegan claims
 * the touch.
 */
#include "CCLayer.h"

#include "CCDirector.h"
#include "CCTouchDispatcher.h"

namespace cocos2d {

namespace {

CCScriptEngineProtocol* scriptEngine() {
    return CCScriptEngineManager::sharedManager()->getScriptEngine();
}

}  // namespace

CCLayer::CCLayer() {
    m_eTouchMode = kCCTouchesAllAtOnce;
    // The position then places the layer's lower left corner, while the centred anchor still
    // serves as the pivot for scaling and rotation.
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCLayer::~CCLayer() {
    // Removes the handler from the script engine, which would otherwise keep it after its layer is
    // gone. In a destructor this call runs CCLayer's own version, even if a subclass overrides it.
    unregisterScriptTouchHandler();
}

CCLayer* CCLayer::create() {
    CCLayer* layer = new CCLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool CCLayer::init() {
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

void CCLayer::registerWithTouchDispatcher() {
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    // A script handler takes precedence over the touch mode. For example, a layer left at all at
    // once, with a handler registered with the default arguments, becomes a targeted delegate at
    // INT_MIN that does not swallow.
    if (m_scriptTouchHandler) {
        if (m_bScriptTouchMultiTouches) {
            dispatcher->addStandardDelegate(this, 0);
        } else {
            dispatcher->addTargetedDelegate(this, m_nScriptTouchPriority, m_bScriptTouchSwallows);
        }
        return;
    }
    if (m_eTouchMode == kCCTouchesAllAtOnce) {
        dispatcher->addStandardDelegate(this, 0);
    } else {
        dispatcher->addTargetedDelegate(this, m_nLayerTouchPriority, m_bTouchSwallowEnabled);
    }
}

void CCLayer::setTouchMode(ccTouchesMode mode) {
    if (m_eTouchMode != mode) {
        m_eTouchMode = mode;
        registerAgainIfEnabled();
    }
}

void CCLayer::setTouchSwallowEnabled(bool swallow) {
    if (m_bTouchSwallowEnabled != swallow) {
        m_bTouchSwallowEnabled = swallow;
        registerAgainIfEnabled();
    }
}

void CCLayer::setTouchPriority(int priority) {
    if (m_nLayerTouchPriority != priority) {
        m_nLayerTouchPriority = priority;
        registerAgainIfEnabled();
    }
}

void CCLayer::registerAgainIfEnabled() {
    // A layer with touch off has nothing to renew; it picks up the new values when touch is
    // enabled.
    if (m_bTouchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void CCLayer::registerScriptTouchHandler(ScriptHandler handler, bool bIsMultiTouches, int nPriority,
                                         bool bSwallowsTouches) {
    // Must come before the assignment: overwriting the field would lose the old id, and the engine
    // could no longer be told to remove it.
    unregisterScriptTouchHandler();
    m_scriptTouchHandler = handler;
    m_bScriptTouchMultiTouches = bIsMultiTouches;
    m_nScriptTouchPriority = nPriority;
    m_bScriptTouchSwallows = bSwallowsTouches;
}

void CCLayer::unregisterScriptTouchHandler() {
    if (!m_scriptTouchHandler) {
        return;
    }
    const ScriptHandler released = m_scriptTouchHandler;
    // The field is cleared before the engine is called, so the layer no longer refers to a handler
    // that is being removed. The copy keeps the id for that call, and a second unregister returns
    // early.
    m_scriptTouchHandler = ScriptHandler();
    if (CCScriptEngineProtocol* engine = scriptEngine()) {
        engine->removeScriptHandler(released.id);
    }
}

int CCLayer::executeScriptTouchHandler(int eventType, CCTouch* pTouch) {
    CCScriptEngineProtocol* engine = scriptEngine();
    // Without an engine the answer is 0, so a layer with a script handler then claims no touch in
    // ccTouchBegan.
    return engine != nullptr ? engine->executeLayerTouchEvent(this, eventType, pTouch) : 0;
}

int CCLayer::executeScriptTouchesHandler(int eventType, CCSet* pTouches) {
    CCScriptEngineProtocol* engine = scriptEngine();
    return engine != nullptr ? engine->executeLayerTouchesEvent(this, eventType, pTouches) : 0;
}

bool CCLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) {
    if (m_scriptTouchHandler) {
        return executeScriptTouchHandler(CCTOUCHBEGAN, pTouch) != 0;
    }
    // A one-by-one layer that does not override this claims every touch, as the engine's does.
    return true;
}

void CCLayer::ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) {
    if (m_scriptTouchHandler) {
        // The script's answer is dropped here; only the one to "began" decides whether the layer
        // gets the touch.
        executeScriptTouchHandler(CCTOUCHMOVED, pTouch);
    }
}

void CCLayer::ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) {
    if (m_scriptTouchHandler) {
        executeScriptTouchHandler(CCTOUCHENDED, pTouch);
    }
}

void CCLayer::ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) {
    if (m_scriptTouchHandler) {
        executeScriptTouchHandler(CCTOUCHCANCELLED, pTouch);
    }
}

void CCLayer::ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent) {
    if (m_scriptTouchHandler) {
        // The whole set goes to the script in one call, and no answer is used, as standard
        // delegates do not claim touches.
        executeScriptTouchesHandler(CCTOUCHBEGAN, pTouches);
    }
}

void CCLayer::ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent) {
    if (m_scriptTouchHandler) {
        executeScriptTouchesHandler(CCTOUCHMOVED, pTouches);
    }
}

void CCLayer::ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent) {
    if (m_scriptTouchHandler) {
        executeScriptTouchesHandler(CCTOUCHENDED, pTouches);
    }
}

void CCLayer::ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent) {
    if (m_scriptTouchHandler) {
        executeScriptTouchesHandler(CCTOUCHCANCELLED, pTouches);
    }
}

}  // namespace cocos2d
