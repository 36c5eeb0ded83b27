#pragma once

#include "CCAction.h"

namespace cocos2d {

// An action with a known duration, which can usually be played backwards.
class CCFiniteTimeAction : public CCAction {
public:
    float getDuration() const { return m_fDuration; }
    void setDuration(float fDuration) { m_fDuration = fDuration; }

    // The action played backwards, autoreleased; null for an action that has no reverse (the
    // "To" actions, whose start is only known once they run).
    virtual CCFiniteTimeAction* reverse() const { return nullptr; }

protected:
    float m_fDuration = 0.0f;
};

}  // namespace cocos2d
