/*
 * Starting sets both targets; stopping clears only the current one.
 */
#include "CCAction.h"

namespace cocos2d {

void CCAction::startWithTarget(CCNode* pTarget) {
    m_pOriginalTarget = pTarget;
    m_pTarget = pTarget;
}

void CCAction::stop() {
    m_pTarget = nullptr;
}

}  // namespace cocos2d
