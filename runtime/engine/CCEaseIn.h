#pragma once

#include "CCEaseRateAction.h"

namespace cocos2d {

// Starts slowly and speeds up: progress t becomes t to the power of the rate.
class CCEaseIn : public CCEaseRateAction {
public:
    // Null for a null action.
    static CCEaseIn* create(CCActionInterval* pAction, float fRate);

    CCEaseIn* copy() const override;
    CCActionInterval* reverse() const override;
    void update(float time) override;
};

}  // namespace cocos2d
