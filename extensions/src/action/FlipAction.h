#pragma once

#include "CCActionInterval.h"

// Toggles a sprite's flip every interval updates (one update an engine step when it runs on its
// own); on a node that is not a sprite it flips nothing. The sprite keeps the flip it has when
// the action stops.
class FlipAction : public cocos2d::CCActionInterval {
public:
    static FlipAction* create(float duration, bool horizontal, float interval);

    void startWithTarget(cocos2d::CCNode* pTarget) override;
    void update(float time) override;
    void stop() override;

    bool isFlipped() const { return m_bFlipped; }

private:
    bool initWithDuration(float duration, bool horizontal, float interval);

    bool m_bFlipped = false;
    // True flips around the vertical axis (setFlipX).
    bool m_bHorizontal = false;
    float m_fInterval = 0.0f;
    int m_nCounter = 0;
};
