/*
 * Stores the rate only once the base has accepted the inner action.
 */
#include "CCEaseRateAction.h"

namespace cocos2d {

bool CCEaseRateAction::initWithAction(CCActionInterval* pAction, float fRate) {
    if (!CCActionEase::initWithAction(pAction)) {
        return false;
    }
    m_fRate = fRate;
    return true;
}

}  // namespace cocos2d
