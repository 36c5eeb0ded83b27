#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

// Scales its target to a scale over its duration, each axis on its own.
class CCScaleTo : public CCActionInterval {
public:
    static CCScaleTo* create(float duration, float s);
    static CCScaleTo* create(float duration, float sx, float sy);
    bool initWithDuration(float duration, float s);
    bool initWithDuration(float duration, float sx, float sy);

    CCScaleTo* copy() const override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    float m_fStartScaleX = 1.0f;
    float m_fStartScaleY = 1.0f;
    float m_fEndScaleX = 1.0f;
    float m_fEndScaleY = 1.0f;
    float m_fDeltaX = 0.0f;
    float m_fDeltaY = 0.0f;
};

}  // namespace cocos2d
