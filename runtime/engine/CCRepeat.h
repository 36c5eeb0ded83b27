#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

// An action played a number of times in a row; each round restarts the inner action from its
// start (an animation from its first frame).
class CCRepeat : public CCActionInterval {
public:
    ~CCRepeat() override;

    // Null for a null action.
    static CCRepeat* create(CCFiniteTimeAction* pAction, unsigned int times);
    bool initWithAction(CCFiniteTimeAction* pAction, unsigned int times);

    CCFiniteTimeAction* getInnerAction() const { return m_pInnerAction; }

    CCRepeat* copy() const override;
    CCActionInterval* reverse() const override;
    bool isDone() const override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float dt) override;

private:
    unsigned int m_uTimes = 0;
    unsigned int m_uTotal = 0;
    float m_fNextDt = 0.0f;
    bool m_bActionInstant = false;
    CCFiniteTimeAction* m_pInnerAction = nullptr;
};

}  // namespace cocos2d
