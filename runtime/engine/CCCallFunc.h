#pragma once

#include <memory>

#include "CCActionInstant.h"
#include "CCScriptSupport.h"

namespace cocos2d {

// Calls a member function, or a script function through the script engine, when it runs; the
// hook at the end of a sequence. It keeps the object it calls alive.
class CCCallFunc : public CCActionInstant {
public:
    CCCallFunc() = default;
    ~CCCallFunc() override;

    static CCCallFunc* create(CCObject* pSelectorTarget, SEL_CallFunc selector);
    // Takes the handler: it is released from the script engine when the action, and every copy
    // made of it, is gone.
    static CCCallFunc* create(ScriptHandler handler);
    virtual bool initWithTarget(CCObject* pSelectorTarget);
    bool initWithScriptHandler(ScriptHandler handler);

    ScriptHandler getScriptHandler() const { return m_scriptHandler ? *m_scriptHandler : ScriptHandler(); }
    CCObject* getTargetCallback() const { return m_pSelectorTarget; }
    void setTargetCallback(CCObject* pSelectorTarget);

    virtual void execute();

    CCCallFunc* copy() const override;
    void update(float time) override;

protected:
    // Gives a copy the same selector target and script function.
    void copySettingsTo(CCCallFunc& copied) const;
    void executeScript(CCObject* pArgument);

    CCObject* m_pSelectorTarget = nullptr;
    SEL_CallFunc m_pCallFunc = nullptr;
    std::shared_ptr<const ScriptHandler> m_scriptHandler;
};

}  // namespace cocos2d
