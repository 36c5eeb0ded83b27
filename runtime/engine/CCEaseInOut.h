#pragma once

#include "CCEaseRateAction.h"

namespace cocos2d {

// Speeds up through the first half and slows down through the second.
class CCEaseInOut : public CCEaseRateAction {
public:
    // Null for a null action.
    static CCEaseInOut* create(CCActionInterval* pAction, float fRate);

    CCEaseInOut* copy() const override;
    CCActionInterval* reverse() const override;
    void update(float time) override;
};

}  // namespace cocos2d
