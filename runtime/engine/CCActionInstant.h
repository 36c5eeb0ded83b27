#pragma once

#include "CCFiniteTimeAction.h"

namespace cocos2d {

// An action that happens all at once, in the first step after it starts.
class CCActionInstant : public CCFiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;
    // Happening at once, an instant action is its own reverse.
    CCFiniteTimeAction* reverse() const override;
};

}  // namespace cocos2d
