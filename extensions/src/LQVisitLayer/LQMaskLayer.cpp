#include "extensions/src/LQVisitLayer/LQMaskLayer.h"

#include "CCDirector.h"
#include "CCSet.h"
#include "CCTargetedTouchHandler.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "extensions/luabinding/ScriptHandlerCall.h"

using namespace cocos2d;

LQMaskLayer* LQMaskLayer::create(const ccColor4B& color) {
    auto* layer = new LQMaskLayer();
    if (!layer->initWithColor(color)) {
        layer->release();
        return nullptr;
    }
    layer->setTouchEnabled(true);
    layer->autorelease();
    return layer;
}

void LQMaskLayer::onExit() {
    m_handler.release();
    forgetTrackedTouch();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

void LQMaskLayer::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void LQMaskLayer::registerScriptEventHandler(ScriptHandler handler) {
    m_handler.replace(handler);
}

void LQMaskLayer::unregisterScriptEventHandler() {
    m_handler.release();
}

bool LQMaskLayer::hasHole() const {
    return !m_touchRect.equals(CCRectZero);
}

void LQMaskLayer::setSwallowsTouches(bool swallows) {
    CCTouchHandler* handler = CCDirector::sharedDirector()->getTouchDispatcher()->findHandler(this);
    if (auto* targeted = dynamic_cast<CCTargetedTouchHandler*>(handler)) {
        targeted->setSwallowsTouches(swallows);
    }
}

void LQMaskLayer::redispatch(CCTouch* touch, CCEvent* event, unsigned int phase) {
    CCSet touches;
    touches.addObject(touch);
    m_bRedispatching = true;
    CCDirector::sharedDirector()->getTouchDispatcher()->touches(&touches, event, phase);
    m_bRedispatching = false;
}

void LQMaskLayer::forgetTrackedTouch() {
    m_bTracking = false;
    m_nTrackedTouchId = 0;
    m_bInHole = false;
}

// Last in every handler: the script may take the hole away or remove the mask.
void LQMaskLayer::reportEnd(bool stayedInHole) {
    ScriptHandlerCall(m_handler.handler()).pushBoolean(stayedInHole).call();
}

bool LQMaskLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) {
    const CCPoint location = pTouch->getLocation();
    m_lastTouchPoint = location;
    if (m_bRedispatching) {
        // The mask's own re-dispatch, meant for the handlers below it.
        return false;
    }
    setSwallowsTouches(true);
    if (!hasHole()) {
        return true;
    }
    m_bTracking = true;
    m_nTrackedTouchId = pTouch->getID();
    if (m_touchRect.containsPoint(location)) {
        m_bMovedOut = false;
        m_bInHole = true;
        redispatch(pTouch, pEvent, CCTOUCHBEGAN);
    }
    return true;
}

void LQMaskLayer::ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) {
    if (!hasHole() || m_bRedispatching) {
        return;
    }
    if (!m_touchRect.containsPoint(pTouch->getLocation()) && !m_bMovedOut) {
        m_bMovedOut = true;
        m_bInHole = false;
        setSwallowsTouches(false);
        // Cancels the touch for every handler that claimed it, the mask included; the mask takes
        // it back so that it still sees the end.
        pTouch->retain();
        redispatch(pTouch, pEvent, CCTOUCHCANCELLED);
        CCTouchHandler* handler = CCDirector::sharedDirector()->getTouchDispatcher()->findHandler(this);
        if (auto* targeted = dynamic_cast<CCTargetedTouchHandler*>(handler)) {
            targeted->getClaimedTouches()->addObject(pTouch);
        }
        pTouch->release();
    }
}

void LQMaskLayer::ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) {
    if (m_bRedispatching) {
        return;
    }
    if (!hasHole()) {
        forgetTrackedTouch();
        reportEnd(false);
        return;
    }
    const bool stayedInHole = m_bInHole;
    setSwallowsTouches(false);
    forgetTrackedTouch();
    reportEnd(stayedInHole);
}

// Only a cancel from outside (the system's) reaches here. It goes on to the nodes below, which
// would otherwise keep the touch claimed and take a later touch's end for its own; the script
// hears nothing, as the device tells it nothing, and the touch is no longer followed.
void LQMaskLayer::ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) {
    if (m_bRedispatching) {
        return;
    }
    setSwallowsTouches(false);
    if (m_bTracking && pTouch->getID() == m_nTrackedTouchId) {
        forgetTrackedTouch();
    }
}
