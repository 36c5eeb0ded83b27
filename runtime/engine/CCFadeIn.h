#pragma once

#include "CCActionInterval.h"

namespace cocos2d {

// Raises its target's opacity from 0 to 255 over its duration; only a target with a colour and an opacity
// (CCRGBAProtocol) changes.
class CCFadeIn : public CCActionInterval {
public:
    static CCFadeIn* create(float d);

    CCFadeIn* copy() const override;
    CCActionInterval* reverse() const override;
    void update(float time) override;
};

}  // namespace cocos2d
