/*
 * Feeds an inner action a progress bent by two mirrored power curves that meet at one half.
 */
#include "CCEaseInOut.h"

#include <cmath>

#include "CCCommon.h"

namespace cocos2d {

CCEaseInOut* CCEaseInOut::create(CCActionInterval* pAction, float fRate) {
    if (pAction == nullptr) {
        CCLOG("CCEaseInOut: no action to ease");
        return nullptr;
    }
    auto* ease = new CCEaseInOut();
    ease->initWithAction(pAction, fRate);
    ease->autorelease();
    return ease;
}

CCEaseInOut* CCEaseInOut::copy() const {
    return copyAround<CCEaseInOut>(m_pInner, m_fRate);
}

CCActionInterval* CCEaseInOut::reverse() const {
    CCActionInterval* reversed = m_pInner->reverse();
    // The curve is symmetric about its midpoint, so the reverse keeps the rate.
    return reversed == nullptr ? nullptr : create(reversed, m_fRate);
}

void CCEaseInOut::update(float time) {
    // At rate 2, time 0.25 doubles to 0.5 and gives 0.125; time 0.75 doubles to 1.5 and gives
    // 0.875.
    const float doubled = time * 2.0f;
    if (doubled < 1.0f) {
        m_pInner->update(0.5f * std::pow(doubled, m_fRate));
    } else {
        m_pInner->update(1.0f - 0.5f * std::pow(2.0f - doubled, m_fRate));
    }
}

}  // namespace cocos2d
