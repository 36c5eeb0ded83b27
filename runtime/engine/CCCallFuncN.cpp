#include "CCCallFuncN.h"

#include "CCNode.h"

namespace cocos2d {

CCCallFuncN* CCCallFuncN::create(CCObject* pSelectorTarget, SEL_CallFuncN selector) {
    auto* action = new CCCallFuncN();
    action->initWithTarget(pSelectorTarget);
    action->m_pCallFuncN = selector;
    action->autorelease();
    return action;
}

CCCallFuncN* CCCallFuncN::create(ScriptHandler handler) {
    auto* action = new CCCallFuncN();
    action->initWithScriptHandler(handler);
    action->autorelease();
    return action;
}

void CCCallFuncN::execute() {
    if (m_pCallFuncN != nullptr && m_pSelectorTarget != nullptr) {
        // Read into locals first: GCC's vptr check misreads a member passed straight into a call
        // through a member pointer.
        CCObject* selectorTarget = m_pSelectorTarget;
        CCNode* node = m_pTarget;
        (selectorTarget->*m_pCallFuncN)(node);
    }
    executeScript(m_pTarget);
}

CCCallFuncN* CCCallFuncN::copy() const {
    auto* copied = new CCCallFuncN();
    copySettingsTo(*copied);
    copied->m_pCallFuncN = m_pCallFuncN;
    return copied;
}

}  // namespace cocos2d
