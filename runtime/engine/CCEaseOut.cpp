/*
 * Feeds an inner action a progress raised to the inverse of the rate. The reverse wraps the inner
 * action's reverse at the inverse rate, so rate 2 becomes 0.5.
 */
#include "CCEaseOut.h"

#include <cmath>

#include "CCCommon.h"

namespace cocos2d {

CCEaseOut* CCEaseOut::create(CCActionInterval* pAction, float fRate) {
    if (pAction == nullptr) {
        CCLOG("CCEaseOut: no action to ease");
        return nullptr;
    }
    auto* ease = new CCEaseOut();
    ease->initWithAction(pAction, fRate);
    ease->autorelease();
    return ease;
}

CCEaseOut* CCEaseOut::copy() const {
    return copyAround<CCEaseOut>(m_pInner, m_fRate);
}

CCActionInterval* CCEaseOut::reverse() const {
    CCActionInterval* reversed = m_pInner->reverse();
    return reversed == nullptr ? nullptr : create(reversed, 1.0f / m_fRate);
}

void CCEaseOut::update(float time) {
    // At rate 2, progress 0.25 reaches the inner action as 0.5.
    m_pInner->update(std::pow(time, 1.0f / m_fRate));
}

}  // namespace cocos2d
