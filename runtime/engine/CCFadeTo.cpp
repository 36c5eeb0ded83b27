/*
 * Moves opacity in a straight line from the value found at the start to the one given. The
 * starting value is read in startWithTarget, which therefore has to run before update.
 */
#include "CCFadeTo.h"

#include "CCNode.h"
#include "CCProtocols.h"

namespace cocos2d {

CCFadeTo* CCFadeTo::create(float duration, GLubyte opacity) {
    auto* action = new CCFadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

bool CCFadeTo::initWithDuration(float duration, GLubyte opacity) {
    CCActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

CCFadeTo* CCFadeTo::copy() const {
    // The starting opacity is not copied; the copy reads its own when started.
    auto* copied = new CCFadeTo();
    copied->initWithDuration(m_fDuration, m_toOpacity);
    return copied;
}

void CCFadeTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    if (auto* coloured = dynamic_cast<CCRGBAProtocol*>(pTarget)) {
        m_fromOpacity = coloured->getOpacity();
    }
}

void CCFadeTo::update(float time) {
    if (auto* coloured = dynamic_cast<CCRGBAProtocol*>(m_pTarget)) {
        // Works in both directions: from 200 to 100, progress 0.25 gives 175.
        const float opacity = m_fromOpacity + (static_cast<float>(m_toOpacity) - m_fromOpacity) * time;
        coloured->setOpacity(static_cast<GLubyte>(opacity));
    }
}

}  // namespace cocos2d
