/*
 * Wraps an interval action and forwards start, stop and progress to it, holding one reference to
 * it. The wrapper takes over the inner action's duration, so its own stepping drives the inner
 * update directly.
 */
#include "CCActionEase.h"

#include "CCCommon.h"

namespace cocos2d {

CCActionEase::~CCActionEase() {
    if (m_pInner != nullptr) {
        m_pInner->release();
    }
}

CCActionEase* CCActionEase::create(CCActionInterval* pAction) {
    if (pAction == nullptr) {
        CCLOG("CCActionEase: no action to ease");
        return nullptr;
    }
    auto* ease = new CCActionEase();
    ease->initWithAction(pAction);
    ease->autorelease();
    return ease;
}

bool CCActionEase::initWithAction(CCActionInterval* pAction) {
    if (pAction == nullptr) {
        return false;
    }
    CCActionInterval::initWithDuration(pAction->getDuration());
    // Retained before the old one is released, so initialising again with the action already held
    // can't destroy it.
    pAction->retain();
    if (m_pInner != nullptr) {
        m_pInner->release();
    }
    m_pInner = pAction;
    return true;
}

CCActionEase* CCActionEase::copy() const {
    CCAction* inner = m_pInner->copy();
    if (inner == nullptr) {
        return nullptr;
    }
    auto* copied = new CCActionEase();
    copied->initWithAction(static_cast<CCActionInterval*>(inner));
    // The ease has retained the copy by now; this gives up the reference that copy() handed over.
    inner->release();
    return copied;
}

CCActionInterval* CCActionEase::reverse() const {
    CCActionInterval* reversed = m_pInner->reverse();
    return reversed == nullptr ? nullptr : create(reversed);
}

void CCActionEase::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_pInner->startWithTarget(pTarget);
}

void CCActionEase::stop() {
    m_pInner->stop();
    CCActionInterval::stop();
}

void CCActionEase::update(float time) {
    m_pInner->update(time);
}

}  // namespace cocos2d
