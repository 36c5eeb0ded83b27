#pragma once

#include "CCFiniteTimeAction.h"

namespace cocos2d {

// An action spread over its duration. Its first step after a start shows the start (update(0));
// each later step adds the frame's time and shows the progress elapsed / duration, held to
// [0, 1]. It is done once the elapsed time reaches the duration.
class CCActionInterval : public CCFiniteTimeAction {
public:
    // A duration of 0 becomes the smallest float, so progress never divides by zero.
    bool initWithDuration(float d);

    float getElapsed() const { return m_elapsed; }

    bool isDone() const override;
    void startWithTarget(CCNode* pTarget) override;
    void step(float dt) override;
    CCActionInterval* reverse() const override { return nullptr; }

    // Rate of the amplitude of grid and wave effects; plain actions have none.
    virtual void setAmplitudeRate(float amp) {}
    virtual float getAmplitudeRate() const { return 0.0f; }

protected:
    float m_elapsed = 0.0f;
    bool m_bFirstTick = true;
};

}  // namespace cocos2d
