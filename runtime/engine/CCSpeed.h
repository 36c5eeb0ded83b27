#pragma once

#include "CCAction.h"

namespace cocos2d {

class CCActionInterval;

// Plays an inner action faster (speed above 1) or slower (below 1); the speed can change while
// it runs.
class CCSpeed : public CCAction {
public:
    ~CCSpeed() override;

    // Null for a null action.
    static CCSpeed* create(CCActionInterval* pAction, float fSpeed);
    bool initWithAction(CCActionInterval* pAction, float fSpeed);

    float getSpeed() const { return m_fSpeed; }
    void setSpeed(float fSpeed) { m_fSpeed = fSpeed; }
    CCActionInterval* getInnerAction() const { return m_pInnerAction; }
    void setInnerAction(CCActionInterval* pAction);

    CCSpeed* copy() const override;
    // Null when the inner action has no reverse.
    CCSpeed* reverse() const;
    bool isDone() const override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void step(float dt) override;

private:
    float m_fSpeed = 1.0f;
    CCActionInterval* m_pInnerAction = nullptr;
};

}  // namespace cocos2d
