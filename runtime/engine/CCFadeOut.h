#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

// Lowers its target's opacity from 255 to 0 over its duration; only a target with a colour and an opacity
// (CCRGBAProtocol) changes.
class CCFadeOut : public CCActionInterval {
public:
    static CCFadeOut* create(float d);

    CCFadeOut* copy() const override;
    CCActionInterval* reverse() const override;
    void update(float time) override;
};

}  // namespace cocos2d
