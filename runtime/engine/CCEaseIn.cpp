/*
 * Feeds an inner action a bent progress, raised to the power of the rate. The reverse wraps the
 * inner action's reverse at the inverse rate, so rate 2 becomes 0.5.
 */
#include "CCEaseIn.h"

#include <cmath>

#include "CCCommon.h"

namespace cocos2d {

CCEaseIn* CCEaseIn::create(CCActionInterval* pAction, float fRate) {
    if (pAction == nullptr) {
        CCLOG("CCEaseIn: no action to ease");
        return nullptr;
    }
    auto* ease = new CCEaseIn();
    ease->initWithAction(pAction, fRate);
    ease->autorelease();
    return ease;
}

CCEaseIn* CCEaseIn::copy() const {
    return copyAround<CCEaseIn>(m_pInner, m_fRate);
}

CCActionInterval* CCEaseIn::reverse() const {
    CCActionInterval* reversed = m_pInner->reverse();
    return reversed == nullptr ? nullptr : create(reversed, 1.0f / m_fRate);
}

void CCEaseIn::update(float time) {
    // At rate 2, progress 0.5 reaches the inner action as 0.25.
    m_pInner->update(std::pow(time, m_fRate));
}

}  // namespace cocos2d
