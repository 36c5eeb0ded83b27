/*
 * Turns the target towards a given angle by working out a signed difference at the start and
 * adding a share of it on each update.
 */
#include "CCRotateTo.h"

#include <cmath>

#include "CCNode.h"

namespace cocos2d {

CCRotateTo* CCRotateTo::create(float duration, float fDeltaAngle) {
    auto* action = new CCRotateTo();
    action->initWithDuration(duration, fDeltaAngle);
    action->autorelease();
    return action;
}

bool CCRotateTo::initWithDuration(float duration, float fDeltaAngle) {
    CCActionInterval::initWithDuration(duration);
    m_fDstAngle = fDeltaAngle;
    return true;
}

CCRotateTo* CCRotateTo::copy() const {
    auto* copied = new CCRotateTo();
    copied->initWithDuration(m_fDuration, m_fDstAngle);
    return copied;
}

void CCRotateTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // fmod keeps the sign, so -450 becomes -90.
    m_fStartAngle = std::fmod(pTarget->getRotation(), 360.0f);
    m_fDiffAngle = m_fDstAngle - m_fStartAngle;
    // From 350 to 10 the difference of -340 becomes 20, so the rotation runs up to 370 rather than
    // back through 180.
    if (m_fDiffAngle > 180.0f) {
        m_fDiffAngle -= 360.0f;
    }
    if (m_fDiffAngle < -180.0f) {
        m_fDiffAngle += 360.0f;
    }
}

void CCRotateTo::update(float time) {
    if (m_pTarget != nullptr) {
        m_pTarget->setRotation(m_fStartAngle + m_fDiffAngle * time);
    }
}

}  // namespace cocos2d
