#pragma once

#include <vector>

#include "CCActionInterval.h"

namespace cocos2d {

class CCAnimation;
class CCSpriteFrame;

// Plays a sprite-frame animation on a sprite: each frame is shown once the animation reaches
// its start, several in one step when a step covers them; every loop starts again from the first
// frame. On a node that is not a sprite it only passes its time.
class CCAnimate : public CCActionInterval {
public:
    ~CCAnimate() override;

    // Null for a null animation.
    static CCAnimate* create(CCAnimation* pAnimation);
    bool initWithAnimation(CCAnimation* pAnimation);

    CCAnimation* getAnimation() const { return m_pAnimation; }
    void setAnimation(CCAnimation* pAnimation);

    CCAnimate* copy() const override;
    // The frames in the opposite order.
    CCActionInterval* reverse() const override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float t) override;

protected:
    // Where each frame starts, as a share of one loop.
    std::vector<float> m_splitTimes;
    unsigned int m_nNextFrame = 0;
    CCSpriteFrame* m_pOrigFrame = nullptr;
    unsigned int m_uExecutedLoops = 0;
    CCAnimation* m_pAnimation = nullptr;
};

}  // namespace cocos2d
