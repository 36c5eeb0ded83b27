/*
 * Runs a callback as an instant action: update() goes to the virtual execute(), which calls the
 * member function when both it and its target are set, then hands the action to the script engine
 * when there is a handler. The factories return autoreleased actions, while copy() returns one its
 * caller must release. Each copy retains the target for itself, but all of them share one script
 * handler.
 */
#include "CCCallFunc.h"

namespace cocos2d {

namespace {

CCScriptEngineProtocol* scriptEngine() {
    return CCScriptEngineManager::sharedManager()->getScriptEngine();
}

}  // namespace

CCCallFunc::~CCCallFunc() {
    if (m_pSelectorTarget != nullptr) {
        m_pSelectorTarget->release();
    }
}

CCCallFunc* CCCallFunc::create(CCObject* pSelectorTarget, SEL_CallFunc selector) {
    auto* action = new CCCallFunc();
    action->initWithTarget(pSelectorTarget);
    action->m_pCallFunc = selector;
    action->autorelease();
    return action;
}

CCCallFunc* CCCallFunc::create(ScriptHandler handler) {
    auto* action = new CCCallFunc();
    action->initWithScriptHandler(handler);
    action->autorelease();
    return action;
}

bool CCCallFunc::initWithTarget(CCObject* pSelectorTarget) {
    setTargetCallback(pSelectorTarget);
    return true;
}

bool CCCallFunc::initWithScriptHandler(ScriptHandler handler) {
    if (!handler) {
        m_scriptHandler.reset();
        return true;
    }
    // Shared by the copies: one id, released once, by the last of them.
    m_scriptHandler =
        std::shared_ptr<const ScriptHandler>(new ScriptHandler(handler), [](const ScriptHandler* owned) {
            // The engine is looked up when the last owner dies rather than captured here; with no
            // engine left, only the id's holder is deleted.
            if (CCScriptEngineProtocol* engine = scriptEngine()) {
                engine->removeScriptHandler(owned->id);
            }
            delete owned;
        });
    return true;
}

void CCCallFunc::setTargetCallback(CCObject* pSelectorTarget) {
    if (pSelectorTarget == m_pSelectorTarget) {
        return;
    }
    // Retaining the new target before releasing the old one matters when the old target holds the
    // last other reference to the new.
    if (pSelectorTarget != nullptr) {
        pSelectorTarget->retain();
    }
    if (m_pSelectorTarget != nullptr) {
        m_pSelectorTarget->release();
    }
    m_pSelectorTarget = pSelectorTarget;
}

void CCCallFunc::execute() {
    if (m_pCallFunc != nullptr && m_pSelectorTarget != nullptr) {
        (m_pSelectorTarget->*m_pCallFunc)();
    }
    executeScript(nullptr);
}

CCCallFunc* CCCallFunc::copy() const {
    auto* copied = new CCCallFunc();
    copySettingsTo(*copied);
    copied->m_pCallFunc = m_pCallFunc;
    return copied;
}

// An instant action has no progress to use, so time is ignored; a subclass changes the call by
// overriding execute().
void CCCallFunc::update(float time) {
    execute();
}

void CCCallFunc::copySettingsTo(CCCallFunc& copied) const {
    copied.setTargetCallback(m_pSelectorTarget);
    copied.m_scriptHandler = m_scriptHandler;
}

void CCCallFunc::executeScript(CCObject* pArgument) {
    if (!m_scriptHandler) {
        return;
    }
    if (CCScriptEngineProtocol* engine = scriptEngine()) {
        engine->executeCallFuncActionEvent(this, pArgument);
    }
}

}  // namespace cocos2d
