/*
 * Moves a node by an offset, placing it on each update at its start position plus the offset times
 * the progress.
 */
#include "CCMoveBy.h"

#include "CCNode.h"

namespace cocos2d {

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& deltaPosition) {
    auto* action = new CCMoveBy();
    action->initWithDuration(duration, deltaPosition);
    action->autorelease();
    return action;
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& deltaPosition) {
    CCActionInterval::initWithDuration(duration);
    m_positionDelta = deltaPosition;
    return true;
}

CCMoveBy* CCMoveBy::copy() const {
    auto* copied = new CCMoveBy();
    copied->initWithDuration(m_fDuration, m_positionDelta);
    // Not autoreleased, so the caller owns the copy, unlike the action that reverse returns.
    return copied;
}

CCActionInterval* CCMoveBy::reverse() const {
    return create(m_fDuration, -m_positionDelta);
}

void CCMoveBy::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_startPosition = pTarget->getPosition();
    m_previousPosition = m_startPosition;
}

void CCMoveBy::update(float time) {
    if (m_pTarget == nullptr) {
        return;
    }
    // Any shift since the last update is added to the start. With offset 100 from 0, progress 0.5
    // sets 50; if something else moves the node to 60, the start becomes 10 and progress 0.6 sets
    // 70.
    const CCPoint movedMeanwhile = m_pTarget->getPosition() - m_previousPosition;
    m_startPosition = m_startPosition + movedMeanwhile;
    const CCPoint position = m_startPosition + m_positionDelta * time;
    m_pTarget->setPosition(position);
    m_previousPosition = position;
}

}  // namespace cocos2d
