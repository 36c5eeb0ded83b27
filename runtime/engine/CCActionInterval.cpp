/*
 * Turns frame times into progress from 0 to 1 for subclasses to show through update.
 */
#include "CCActionInterval.h"

#include <algorithm>
#include <cfloat>

namespace cocos2d {

bool CCActionInterval::initWithDuration(float d) {
    m_fDuration = d == 0.0f ? FLT_EPSILON : d;
    m_elapsed = 0.0f;
    m_bFirstTick = true;
    return true;
}

bool CCActionInterval::isDone() const {
    return m_elapsed >= m_fDuration;
}

void CCActionInterval::startWithTarget(CCNode* pTarget) {
    CCFiniteTimeAction::startWithTarget(pTarget);
    m_elapsed = 0.0f;
    m_bFirstTick = true;
}

void CCActionInterval::step(float dt) {
    // With a duration of 1 and frames of 0.25, the steps show 0, 0.25, 0.5, 0.75 and 1, so the
    // fifth finishes it.
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0.0f;
    } else {
        m_elapsed += dt;
    }
    update(std::max(0.0f, std::min(1.0f, m_elapsed / std::max(m_fDuration, FLT_EPSILON))));
}

}  // namespace cocos2d
