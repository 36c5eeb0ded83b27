#pragma once

#include "CCTouchHandler.h"

namespace cocos2d {

class CCSet;

// A targeted registration: the touches this delegate claimed, and whether a claimed touch is
// kept from the delegates after it. The dispatcher reads the swallow flag after each call to the
// delegate, so a delegate may change it while it handles the touch.
class CCTargetedTouchHandler : public CCTouchHandler {
public:
    ~CCTargetedTouchHandler() override;

    static CCTargetedTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority,
                                                       bool bSwallow);

    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    void setSwallowsTouches(bool bSwallowsTouches) { m_bSwallowsTouches = bSwallowsTouches; }
    CCSet* getClaimedTouches() const { return m_pClaimedTouches; }

private:
    CCTargetedTouchHandler(CCTouchDelegate* pDelegate, int nPriority, bool bSwallow);

    bool m_bSwallowsTouches;
    CCSet* m_pClaimedTouches;
};

}  // namespace cocos2d
