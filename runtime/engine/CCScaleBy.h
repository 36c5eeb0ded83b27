#pragma once

#include "CCScaleTo.h"

namespace cocos2d {

// Multiplies its target's scale by a factor over its duration.
class CCScaleBy : public CCScaleTo {
public:
    static CCScaleBy* create(float duration, float s);
    static CCScaleBy* create(float duration, float sx, float sy);

    CCScaleBy* copy() const override;
    // Null when a factor is 0, which cannot be undone.
    CCActionInterval* reverse() const override;
    void startWithTarget(CCNode* pTarget) override;
};

}  // namespace cocos2d
