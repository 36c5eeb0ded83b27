/*
 * Blinks a node by cutting the action's progress into equal slices, one per blink, hiding the node
 * in the first half of each and showing it in the second. The visibility found at the start is put
 * back on stop, so an interrupted blink does not leave the node hidden.
 */
#include "CCBlink.h"

#include <cmath>

#include "CCNode.h"

namespace cocos2d {

CCBlink* CCBlink::create(float duration, unsigned int uBlinks) {
    auto* action = new CCBlink();
    action->initWithDuration(duration, uBlinks);
    action->autorelease();
    return action;
}

bool CCBlink::initWithDuration(float duration, unsigned int uBlinks) {
    CCActionInterval::initWithDuration(duration);
    m_nTimes = uBlinks;
    return true;
}

CCBlink* CCBlink::copy() const {
    auto* copied = new CCBlink();
    copied->initWithDuration(m_fDuration, m_nTimes);
    return copied;
}

CCActionInterval* CCBlink::reverse() const {
    // The reverse is another blink with the same settings, autoreleased unlike copy().
    return create(m_fDuration, m_nTimes);
}

void CCBlink::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_bOriginalState = pTarget->isVisible();
}

void CCBlink::stop() {
    if (m_pTarget != nullptr) {
        m_pTarget->setVisible(m_bOriginalState);
    }
    CCActionInterval::stop();
}

void CCBlink::update(float time) {
    // No blinks, no slices: the target is left alone rather than divided by zero.
    if (m_pTarget == nullptr || isDone() || m_nTimes == 0) {
        return;
    }
    const float slice = 1.0f / static_cast<float>(m_nTimes);
    // With 2 blinks a slice is 0.5: time 0.6 leaves 0.1, under 0.25, so hidden; 0.9 leaves 0.4, so
    // shown.
    const float inSlice = std::fmod(time, slice);
    m_pTarget->setVisible(inSlice > slice / 2.0f);
}

}  // namespace cocos2d
