#pragma once

#include "CCCallFunc.h"

namespace cocos2d {

// A call-function action that passes the node it runs on to the member or script function.
class CCCallFuncN : public CCCallFunc {
public:
    static CCCallFuncN* create(CCObject* pSelectorTarget, SEL_CallFuncN selector);
    // Takes the handler, as CCCallFunc does.
    static CCCallFuncN* create(ScriptHandler handler);

    void execute() override;
    CCCallFuncN* copy() const override;

private:
    SEL_CallFuncN m_pCallFuncN = nullptr;
};

}  // namespace cocos2d
