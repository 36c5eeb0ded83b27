#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

// Waits for its duration and does nothing else; the pause in a sequence.
class CCDelayTime : public CCActionInterval {
public:
    static CCDelayTime* create(float d);

    CCDelayTime* copy() const override;
    CCActionInterval* reverse() const override;
    void update(float time) override {}
};

}  // namespace cocos2d
