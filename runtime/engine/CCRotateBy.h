#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

// Turns its target by an angle (degrees, clockwise) over its duration.
class CCRotateBy : public CCActionInterval {
public:
    static CCRotateBy* create(float duration, float fDeltaAngle);
    bool initWithDuration(float duration, float fDeltaAngle);

    CCRotateBy* copy() const override;
    CCActionInterval* reverse() const override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

private:
    float m_fAngle = 0.0f;
    float m_fStartAngle = 0.0f;
};

}  // namespace cocos2d
