#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

// Shows and hides its target a number of times over its duration; when it ends the target has
// its visibility from before the blinking again.
class CCBlink : public CCActionInterval {
public:
    static CCBlink* create(float duration, unsigned int uBlinks);
    bool initWithDuration(float duration, unsigned int uBlinks);

    CCBlink* copy() const override;
    CCActionInterval* reverse() const override;
    void startWithTarget(CCNode* pTarget) override;
    void stop() override;
    void update(float time) override;

private:
    unsigned int m_nTimes = 0;
    bool m_bOriginalState = true;
};

}  // namespace cocos2d
