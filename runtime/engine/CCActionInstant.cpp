/*
 * Ignores the frame's time and jumps straight to full progress; the reverse is an autoreleased
 * copy.
 */
#include "CCActionInstant.h"

namespace cocos2d {

void CCActionInstant::step(float dt) {
    update(1.0f);
}

CCFiniteTimeAction* CCActionInstant::reverse() const {
    CCAction* copied = copy();
    if (copied == nullptr) {
        return nullptr;
    }
    copied->autorelease();
    return static_cast<CCFiniteTimeAction*>(copied);
}

}  // namespace cocos2d
