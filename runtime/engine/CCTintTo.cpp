/*
 * Moves a node's colour from whatever it is at the start to a fixed target over the duration.
 * startWithTarget must run before update, because it records the starting colour. Targets without
 * CCRGBAProtocol are left alone.
 */
#include "CCTintTo.h"

#include "CCNode.h"
#include "CCProtocols.h"

namespace cocos2d {

namespace {

GLubyte between(GLubyte from, GLubyte to, float time) {
    return static_cast<GLubyte>(from + (static_cast<float>(to) - from) * time);
}

}  // namespace

CCTintTo* CCTintTo::create(float duration, GLubyte red, GLubyte green, GLubyte blue) {
    auto* action = new CCTintTo();
    action->initWithDuration(duration, red, green, blue);
    action->autorelease();
    return action;
}

bool CCTintTo::initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue) {
    CCActionInterval::initWithDuration(duration);
    m_to = ccc3(red, green, blue);
    return true;
}

// The copy isn't autoreleased, so the caller owns it. The starting colour is left out, as it is
// read anew at each start.
CCTintTo* CCTintTo::copy() const {
    auto* copied = new CCTintTo();
    copied->initWithDuration(m_fDuration, m_to.r, m_to.g, m_to.b);
    return copied;
}

void CCTintTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    if (auto* coloured = dynamic_cast<CCRGBAProtocol*>(pTarget)) {
        m_from = coloured->getColor();
    }
}

void CCTintTo::update(float time) {
    if (auto* coloured = dynamic_cast<CCRGBAProtocol*>(m_pTarget)) {
        coloured->setColor(ccc3(between(m_from.r, m_to.r, time), between(m_from.g, m_to.g, time),
                                between(m_from.b, m_to.b, time)));
    }
}

}  // namespace cocos2d
