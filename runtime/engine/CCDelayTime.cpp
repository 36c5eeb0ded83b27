/*
 * Makes a pause from an interval action whose update does nothing, so its reverse is simply
 * another delay of equal length; create() autoreleases, copy() leaves ownership to the caller.
 */
#include "CCDelayTime.h"

namespace cocos2d {

CCDelayTime* CCDelayTime::create(float d) {
    auto* action = new CCDelayTime();
    action->initWithDuration(d);
    action->autorelease();
    return action;
}

CCDelayTime* CCDelayTime::copy() const {
    auto* copied = new CCDelayTime();
    copied->initWithDuration(m_fDuration);
    return copied;
}

CCActionInterval* CCDelayTime::reverse() const {
    return create(m_fDuration);
}

}  // namespace cocos2d
