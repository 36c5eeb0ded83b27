/*
 * Runs an inner interval action endlessly by passing each step to it and restarting it once it is
 * done. It holds one reference to the inner action, taken on initialisation and dropped in the
 * destructor.
 */
#include "CCRepeatForever.h"

#include "CCCommon.h"

namespace cocos2d {

CCRepeatForever::~CCRepeatForever() {
    if (m_pInnerAction != nullptr) {
        m_pInnerAction->release();
    }
}

CCRepeatForever* CCRepeatForever::create(CCActionInterval* pAction) {
    if (pAction == nullptr) {
        CCLOG("CCRepeatForever: nothing to repeat");
        return nullptr;
    }
    auto* repeat = new CCRepeatForever();
    repeat->initWithAction(pAction);
    repeat->autorelease();
    return repeat;
}

bool CCRepeatForever::initWithAction(CCActionInterval* pAction) {
    if (pAction == nullptr) {
        return false;
    }
    // Retained before the old one is released, so passing the action already held can't destroy
    // it.
    pAction->retain();
    if (m_pInnerAction != nullptr) {
        m_pInnerAction->release();
    }
    m_pInnerAction = pAction;
    return true;
}

CCRepeatForever* CCRepeatForever::copy() const {
    CCAction* inner = m_pInnerAction->copy();
    if (inner == nullptr) {
        return nullptr;
    }
    auto* copied = new CCRepeatForever();
    copied->initWithAction(static_cast<CCActionInterval*>(inner));
    // The new repeat has its own reference, so the one that came with the copy is given up.
    inner->release();
    return copied;
}

CCActionInterval* CCRepeatForever::reverse() const {
    // An inner action that reverses to null makes create() return null too.
    return create(m_pInnerAction->reverse());
}

void CCRepeatForever::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCRepeatForever::step(float dt) {
    m_pInnerAction->step(dt);
    // A callback of the inner action may have stopped this one.
    if (m_pInnerAction->isDone() && m_pTarget != nullptr) {
        // Read before the restart, which begins a new round. With a duration of 1.0 and 1.25
        // elapsed, 0.25 goes into the next round.
        const float overshoot = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
        m_pInnerAction->startWithTarget(m_pTarget);
        // The first step of a round only shows its start; the overshoot then moves it on.
        m_pInnerAction->step(0.0f);
        m_pInnerAction->step(overshoot);
    }
}

}  // namespace cocos2d
