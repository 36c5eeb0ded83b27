/*
 * Records the target's rotation at the start and sets each later angle from that record, not from
 * the current rotation, so rounding doesn't build up over the steps.
 */
#include "CCRotateBy.h"

#include "CCNode.h"

namespace cocos2d {

CCRotateBy* CCRotateBy::create(float duration, float fDeltaAngle) {
    auto* action = new CCRotateBy();
    action->initWithDuration(duration, fDeltaAngle);
    action->autorelease();
    return action;
}

bool CCRotateBy::initWithDuration(float duration, float fDeltaAngle) {
    CCActionInterval::initWithDuration(duration);
    m_fAngle = fDeltaAngle;
    return true;
}

CCRotateBy* CCRotateBy::copy() const {
    auto* copied = new CCRotateBy();
    copied->initWithDuration(m_fDuration, m_fAngle);
    return copied;
}

CCActionInterval* CCRotateBy::reverse() const {
    // Negating the angle is enough, since the start angle is taken afresh when the reversed action
    // starts.
    return create(m_fDuration, -m_fAngle);
}

void CCRotateBy::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_fStartAngle = pTarget->getRotation();
}

void CCRotateBy::update(float time) {
    if (m_pTarget != nullptr) {
        // From 30 degrees, a turn of 90 stands at 75 when time is 0.5.
        m_pTarget->setRotation(m_fStartAngle + m_fAngle * time);
    }
}

}  // namespace cocos2d
