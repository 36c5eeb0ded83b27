#pragma once

#include "CCEaseRateAction.h"

namespace cocos2d {

// Starts fast and slows down: progress t becomes t to the power of 1 / rate.
class CCEaseOut : public CCEaseRateAction {
public:
    // Null for a null action.
    static CCEaseOut* create(CCActionInterval* pAction, float fRate);

    CCEaseOut* copy() const override;
    CCActionInterval* reverse() const override;
    void update(float time) override;
};

}  // namespace cocos2d
