/*
 * Hides the target on each update, whatever the time passed, and does nothing without a target.
 */
#include "CCHide.h"

#include "CCNode.h"
#include "CCShow.h"

namespace cocos2d {

CCHide* CCHide::create() {
    auto* action = new CCHide();
    action->autorelease();
    return action;
}

// Unlike create, returns an object that is not autoreleased.
CCHide* CCHide::copy() const {
    return new CCHide();
}

CCFiniteTimeAction* CCHide::reverse() const {
    return CCShow::create();
}

void CCHide::update(float time) {
    if (m_pTarget != nullptr) {
        m_pTarget->setVisible(false);
    }
}

}  // namespace cocos2d
