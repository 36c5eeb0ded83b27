/*
 * Reaches a fixed position by turning it into an offset at the start and leaving the updates to
 * CCMoveBy.
 */
#include "CCMoveTo.h"

#include "CCNode.h"

namespace cocos2d {

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position) {
    auto* action = new CCMoveTo();
    action->initWithDuration(duration, position);
    action->autorelease();
    return action;
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position) {
    CCActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

CCMoveTo* CCMoveTo::copy() const {
    auto* copied = new CCMoveTo();
    copied->initWithDuration(m_fDuration, m_endPosition);
    return copied;
}

void CCMoveTo::startWithTarget(CCNode* pTarget) {
    CCMoveBy::startWithTarget(pTarget);
    // Starting at x 10 with an end of 110 gives an offset of 100. It isn't worked out again, so a
    // shift from elsewhere during the run also shifts the final position.
    m_positionDelta = m_endPosition - pTarget->getPosition();
}

}  // namespace cocos2d
