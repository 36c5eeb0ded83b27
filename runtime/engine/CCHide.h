#pragma once

#include "CCActionInstant.h"

namespace cocos2d {

// Makes its target invisible.
class CCHide : public CCActionInstant {
public:
    static CCHide* create();

    CCHide* copy() const override;
    CCFiniteTimeAction* reverse() const override;
    void update(float time) override;
};

}  // namespace cocos2d
