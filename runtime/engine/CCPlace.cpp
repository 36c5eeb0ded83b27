/*
 * Sets its target's position outright on each update, whatever the time passed in; with no target
 * it does nothing.
 */
#include "CCPlace.h"

#include "CCNode.h"

namespace cocos2d {

CCPlace* CCPlace::create(const CCPoint& pos) {
    auto* action = new CCPlace();
    action->initWithPosition(pos);
    action->autorelease();
    return action;
}

bool CCPlace::initWithPosition(const CCPoint& pos) {
    m_tPosition = pos;
    return true;
}

// Unlike create(), this hands back a reference the caller must release.
CCPlace* CCPlace::copy() const {
    auto* copied = new CCPlace();
    copied->initWithPosition(m_tPosition);
    return copied;
}

void CCPlace::update(float time) {
    if (m_pTarget != nullptr) {
        m_pTarget->setPosition(m_tPosition);
    }
}

}  // namespace cocos2d
