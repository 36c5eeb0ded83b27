/*
 * Interpolates the two scale axes linearly. The end scales are fixed at initialisation, the start
 * scales and deltas when the action starts, and update combines them.
 */
#include "CCScaleTo.h"

#include "CCNode.h"

namespace cocos2d {

CCScaleTo* CCScaleTo::create(float duration, float s) {
    return create(duration, s, s);
}

CCScaleTo* CCScaleTo::create(float duration, float sx, float sy) {
    auto* action = new CCScaleTo();
    action->initWithDuration(duration, sx, sy);
    action->autorelease();
    return action;
}

bool CCScaleTo::initWithDuration(float duration, float s) {
    return initWithDuration(duration, s, s);
}

bool CCScaleTo::initWithDuration(float duration, float sx, float sy) {
    CCActionInterval::initWithDuration(duration);
    m_fEndScaleX = sx;
    m_fEndScaleY = sy;
    return true;
}

// The copy is not autoreleased, so the caller owns it; start scales and deltas are left for its
// own start.
CCScaleTo* CCScaleTo::copy() const {
    auto* copied = new CCScaleTo();
    copied->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return copied;
}

// Reads the scale now rather than at creation, so the action continues from wherever the target
// is. The target must not be null.
void CCScaleTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_fStartScaleX = pTarget->getScaleX();
    m_fStartScaleY = pTarget->getScaleY();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

// From 1 to 3 the delta is 2, so time 0.25 gives 1.5.
void CCScaleTo::update(float time) {
    if (m_pTarget != nullptr) {
        m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * time);
        m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * time);
    }
}

}  // namespace cocos2d
