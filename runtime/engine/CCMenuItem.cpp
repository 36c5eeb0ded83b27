/*
 * Keeps one native target with its selector and one script handler, and calls them when the item
 * is activated. Creation goes through initWithTarget, which also enables the item, since the field
 * starts as false. Replacing a handler, unregistering it and destroying the item share one removal
 * path, so an old handler isn't left behind in the script engine.
 */
#include "CCMenuItem.h"

namespace cocos2d {

namespace {

void removeHandler(ScriptHandler handler) {
    if (!handler) {
        return;
    }
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->removeScriptHandler(handler.id);
    }
}

}  // namespace

CCMenuItem::CCMenuItem() = default;

CCMenuItem::~CCMenuItem() {
    unregisterScriptTapHandler();
}

CCMenuItem* CCMenuItem::create() {
    return create(nullptr, nullptr);
}

CCMenuItem* CCMenuItem::create(CCObject* rec, SEL_MenuHandler selector) {
    auto* item = new CCMenuItem();
    if (item->initWithTarget(rec, selector)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool CCMenuItem::initWithTarget(CCObject* rec, SEL_MenuHandler selector) {
    if (!CCNode::init()) {
        return false;
    }
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pListener = rec;
    m_pfnSelector = selector;
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

// The anchor is a fraction of the size: position (100, 50), size 40 by 20 and anchor (0.5, 0.5)
// give a rectangle starting at (80, 40). Scale and rotation aren't counted.
CCRect CCMenuItem::rect() const {
    return CCRect(m_obPosition.x - m_obContentSize.width * m_obAnchorPoint.x,
                  m_obPosition.y - m_obContentSize.height * m_obAnchorPoint.y, m_obContentSize.width,
                  m_obContentSize.height);
}

void CCMenuItem::activate() {
    if (!m_bEnabled) {
        return;
    }
    if (m_pListener != nullptr && m_pfnSelector != nullptr) {
        (m_pListener->*m_pfnSelector)(this);
    }
    if (m_nScriptTapHandler) {
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
            engine->executeMenuItemEvent(this);
        }
    }
}

void CCMenuItem::setTarget(CCObject* rec, SEL_MenuHandler selector) {
    m_pListener = rec;
    m_pfnSelector = selector;
}

void CCMenuItem::registerScriptTapHandler(ScriptHandler handler) {
    // Registering the same handler again must stop here, or the call below would remove the very
    // handler that is then stored.
    if (handler == m_nScriptTapHandler) {
        return;
    }
    unregisterScriptTapHandler();
    m_nScriptTapHandler = handler;
}

void CCMenuItem::unregisterScriptTapHandler() {
    const ScriptHandler old = m_nScriptTapHandler;
    // Emptied before the engine is called, so the item never holds a handler that is already
    // removed.
    m_nScriptTapHandler = ScriptHandler();
    removeHandler(old);
}

}  // namespace cocos2d
