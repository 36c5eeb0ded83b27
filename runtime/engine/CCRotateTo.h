#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

// Turns its target to an angle (degrees, clockwise) over its duration, the short way round.
class CCRotateTo : public CCActionInterval {
public:
    static CCRotateTo* create(float duration, float fDeltaAngle);
    bool initWithDuration(float duration, float fDeltaAngle);

    CCRotateTo* copy() const override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

private:
    float m_fDstAngle = 0.0f;
    float m_fStartAngle = 0.0f;
    float m_fDiffAngle = 0.0f;
};

}  // namespace cocos2d
