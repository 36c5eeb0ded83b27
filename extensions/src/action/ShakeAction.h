#pragma once

#include "CCActionInterval.h"

// Jitters a node around its position, the amplitude growing from nothing to the full range at the
// end; the node is back at its position when the action ends or is stopped.
class ShakeAction : public cocos2d::CCActionInterval {
public:
    static ShakeAction* create(float duration, float rangeX, float rangeY);

    void startWithTarget(cocos2d::CCNode* pTarget) override;
    void update(float time) override;
    void stop() override;

private:
    bool initWithDuration(float duration, float rangeX, float rangeY);

    float m_fStartX = 0.0f;
    float m_fStartY = 0.0f;
    float m_fRangeX = 0.0f;
    float m_fRangeY = 0.0f;
};
