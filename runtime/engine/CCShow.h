#pragma once

#include "CCActionInstant.h"

namespace cocos2d {

// Makes its target visible.
class CCShow : public CCActionInstant {
public:
    static CCShow* create();

    CCShow* copy() const override;
    CCFiniteTimeAction* reverse() const override;
    void update(float time) override;
};

}  // namespace cocos2d
