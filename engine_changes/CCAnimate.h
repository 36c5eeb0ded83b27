#pragma once

#include <vector>

#include "CCActionInterval.h"

namespace cocos2d {

class CCAnimation;
class CCSpriteFrame;

// Plays a sprite-frame animation on a sprite: each frame is shown once the animation reaches
// its start, several in one step when a step covers them; every loop starts again from the first
// frame. On a node that is not a sprite it only passes its time.
//
// An animate made with a frame handler calls that script function with the 0-based index of
// every frame it shows, in order, after the frame is on the sprite. The handler belongs to this
// action alone: copies and reverses carry none, and the action releases it when it is destroyed
// (not when it stops, so that a kept action can run again).
class CCAnimate : public CCActionInterval {
public:
    ~CCAnimate() override;

    // Null for a null animation.
    static CCAnimate* create(CCAnimation* pAnimation);
    // Null for a null animation; the handler then stays the caller's to release.
    static CCAnimate* create(CCAnimation* pAnimation, int frameScriptHandler);
    int getFrameScriptHandler() const { return m_nFrameScriptHandler; }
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
    int m_nFrameScriptHandler = 0;
};

}  // namespace cocos2d
