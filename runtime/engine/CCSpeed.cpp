/*
 * Changes the pace of an inner action by scaling the time passed to its step. This object has no
 * duration of its own: whether it is done depends on the inner action, which it retains and also
 * starts and stops.
 */
#include "CCSpeed.h"

#include "CCActionInterval.h"
#include "CCCommon.h"

namespace cocos2d {

CCSpeed::~CCSpeed() {
    if (m_pInnerAction != nullptr) {
        m_pInnerAction->release();
    }
}

CCSpeed* CCSpeed::create(CCActionInterval* pAction, float fSpeed) {
    if (pAction == nullptr) {
        CCLOG("CCSpeed: no action to play");
        return nullptr;
    }
    auto* speed = new CCSpeed();
    speed->initWithAction(pAction, fSpeed);
    speed->autorelease();
    return speed;
}

bool CCSpeed::initWithAction(CCActionInterval* pAction, float fSpeed) {
    if (pAction == nullptr) {
        return false;
    }
    setInnerAction(pAction);
    m_fSpeed = fSpeed;
    return true;
}

void CCSpeed::setInnerAction(CCActionInterval* pAction) {
    if (pAction == m_pInnerAction) {
        return;
    }
    if (pAction != nullptr) {
        pAction->retain();
    }
    if (m_pInnerAction != nullptr) {
        m_pInnerAction->release();
    }
    m_pInnerAction = pAction;
}

// The caller owns the copy, while reverse returns an autoreleased object.
CCSpeed* CCSpeed::copy() const {
    CCAction* inner = m_pInnerAction != nullptr ? m_pInnerAction->copy() : nullptr;
    if (inner == nullptr) {
        return nullptr;
    }
    auto* copied = new CCSpeed();
    copied->initWithAction(static_cast<CCActionInterval*>(inner), m_fSpeed);
    // The inner copy came with one reference and initWithAction added another; dropping the first
    // leaves the new CCSpeed as sole owner.
    inner->release();
    return copied;
}

CCSpeed* CCSpeed::reverse() const {
    CCActionInterval* reversed = m_pInnerAction != nullptr ? m_pInnerAction->reverse() : nullptr;
    return reversed == nullptr ? nullptr : create(reversed, m_fSpeed);
}

bool CCSpeed::isDone() const {
    // Without an inner action there is nothing to play, so it counts as done.
    return m_pInnerAction == nullptr || m_pInnerAction->isDone();
}

void CCSpeed::startWithTarget(CCNode* pTarget) {
    CCAction::startWithTarget(pTarget);
    if (m_pInnerAction != nullptr) {
        m_pInnerAction->startWithTarget(pTarget);
    }
}

void CCSpeed::stop() {
    if (m_pInnerAction != nullptr) {
        m_pInnerAction->stop();
    }
    CCAction::stop();
}

void CCSpeed::step(float dt) {
    if (m_pInnerAction != nullptr) {
        // At speed 2 a frame of 0.1 seconds advances the inner action by 0.2. The speed is read at
        // each step, so setSpeed takes effect from the next one.
        m_pInnerAction->step(dt * m_fSpeed);
    }
}

}  // namespace cocos2d
