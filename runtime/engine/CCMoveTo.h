#pragma once

#include "CCMoveBy.h"

namespace cocos2d {

// Moves its target to a position over its duration: a move by the distance found at the start.
class CCMoveTo : public CCMoveBy {
public:
    static CCMoveTo* create(float duration, const CCPoint& position);
    bool initWithDuration(float duration, const CCPoint& position);

    CCMoveTo* copy() const override;
    CCActionInterval* reverse() const override { return nullptr; }
    void startWithTarget(CCNode* pTarget) override;

private:
    CCPoint m_endPosition;
};

}  // namespace cocos2d
