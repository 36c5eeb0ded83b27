#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

// An action played again and again until it is removed; the time left over from a round goes into
// the next one.
class CCRepeatForever : public CCActionInterval {
public:
    ~CCRepeatForever() override;

    // Null for a null action.
    static CCRepeatForever* create(CCActionInterval* pAction);
    bool initWithAction(CCActionInterval* pAction);

    CCActionInterval* getInnerAction() const { return m_pInnerAction; }

    CCRepeatForever* copy() const override;
    CCActionInterval* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(CCNode* pTarget) override;
    void step(float dt) override;

private:
    CCActionInterval* m_pInnerAction = nullptr;
};

}  // namespace cocos2d
