/*
 * Shows its target at every update, does nothing when there is no target, and gives a new CCHide
 * as its reverse.
 */
#include "CCShow.h"

#include "CCHide.h"
#include "CCNode.h"

namespace cocos2d {

CCShow* CCShow::create() {
    auto* action = new CCShow();
    action->autorelease();
    return action;
}

CCShow* CCShow::copy() const {
    return new CCShow();
}

CCFiniteTimeAction* CCShow::reverse() const {
    return CCHide::create();
}

void CCShow::update(float time) {
    if (m_pTarget != nullptr) {
        m_pTarget->setVisible(true);
    }
}

}  // namespace cocos2d
