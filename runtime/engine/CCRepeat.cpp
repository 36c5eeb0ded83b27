#include "CCRepeat.h"

#include <algorithm>
#include <cmath>

#include "CCActionInstant.h"
#include "CCCommon.h"

namespace cocos2d {

CCRepeat::~CCRepeat() {
    if (m_pInnerAction != nullptr) {
        m_pInnerAction->release();
    }
}

CCRepeat* CCRepeat::create(CCFiniteTimeAction* pAction, unsigned int times) {
    if (pAction == nullptr) {
        CCLOG("CCRepeat: nothing to repeat");
        return nullptr;
    }
    auto* repeat = new CCRepeat();
    repeat->initWithAction(pAction, times);
    repeat->autorelease();
    return repeat;
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* pAction, unsigned int times) {
    if (pAction == nullptr) {
        return false;
    }
    initWithDuration(pAction->getDuration() * static_cast<float>(times));
    pAction->retain();
    if (m_pInnerAction != nullptr) {
        m_pInnerAction->release();
    }
    m_pInnerAction = pAction;
    m_uTimes = times;
    m_uTotal = 0;
    // An instant action has no time of its own: all its rounds run in the step that ends the
    // repeat, every one of them (a repeated call is made the number of times asked for).
    m_bActionInstant = dynamic_cast<CCActionInstant*>(pAction) != nullptr;
    return true;
}

CCRepeat* CCRepeat::copy() const {
    CCAction* inner = m_pInnerAction->copy();
    if (inner == nullptr) {
        return nullptr;
    }
    auto* copied = new CCRepeat();
    copied->initWithAction(static_cast<CCFiniteTimeAction*>(inner), m_uTimes);
    inner->release();
    return copied;
}

CCActionInterval* CCRepeat::reverse() const {
    CCFiniteTimeAction* reversed = m_pInnerAction->reverse();
    return reversed == nullptr ? nullptr : create(reversed, m_uTimes);
}

bool CCRepeat::isDone() const {
    return m_uTotal == m_uTimes;
}

void CCRepeat::startWithTarget(CCNode* pTarget) {
    m_uTotal = 0;
    m_fNextDt = m_pInnerAction->getDuration() / m_fDuration;
    CCActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCRepeat::stop() {
    m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeat::update(float dt) {
    const float roundShare = m_pInnerAction->getDuration() / m_fDuration;
    // The end counts as the end even when the rounds' summed shares came out a rounding step
    // above 1 (ten rounds of 0.1): otherwise the last round never finishes and the repeat never
    // ends.
    if (dt >= m_fNextDt || dt >= 1.0f) {
        while (dt > m_fNextDt && m_uTotal < m_uTimes && m_pTarget != nullptr) {
            m_pInnerAction->update(1.0f);
            ++m_uTotal;
            m_pInnerAction->stop();
            m_pInnerAction->startWithTarget(m_pTarget);
            m_fNextDt += roundShare;
        }
        // The last round ends exactly at the end, however the steps fell.
        if (dt >= 1.0f && m_uTotal < m_uTimes) {
            ++m_uTotal;
        }
        if (m_bActionInstant || m_pTarget == nullptr) {
            return;
        }
        if (m_uTotal == m_uTimes) {
            m_pInnerAction->update(1.0f);
            m_pInnerAction->stop();
        } else if (roundShare > 0.0f) {
            // The progress into the new round in the round's own terms, as the steps inside a
            // round have it; in the whole repeat's terms the inner action would jump back at every
            // round change.
            m_pInnerAction->update(std::min(1.0f, (dt - (m_fNextDt - roundShare)) / roundShare));
        }
    } else {
        m_pInnerAction->update(std::fmod(dt * static_cast<float>(m_uTimes), 1.0f));
    }
}

}  // namespace cocos2d
