/*
 * Reuses the scale-to action with the end scales read as factors: only the delta computed at the
 * start differs, and the inherited update applies it.
 */
#include "CCScaleBy.h"

#include "CCNode.h"

namespace cocos2d {

CCScaleBy* CCScaleBy::create(float duration, float s) {
    return create(duration, s, s);
}

CCScaleBy* CCScaleBy::create(float duration, float sx, float sy) {
    auto* action = new CCScaleBy();
    action->initWithDuration(duration, sx, sy);
    action->autorelease();
    return action;
}

CCScaleBy* CCScaleBy::copy() const {
    auto* copied = new CCScaleBy();
    copied->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return copied;
}

CCActionInterval* CCScaleBy::reverse() const {
    if (m_fEndScaleX == 0.0f || m_fEndScaleY == 0.0f) {
        return nullptr;
    }
    // A factor of 4 is undone by 0.25.
    return create(m_fDuration, 1.0f / m_fEndScaleX, 1.0f / m_fEndScaleY);
}

void CCScaleBy::startWithTarget(CCNode* pTarget) {
    // Must run first, as it records the start scales used below. Start 2 with factor 3 gives a
    // delta of 4, ending at 6.
    CCScaleTo::startWithTarget(pTarget);
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

}  // namespace cocos2d
