#pragma once

#include "CCActionInterval.h"
#include "CCGeometry.h"

namespace cocos2d {

// Moves its target by an offset over its duration. Moves stack: a target moved meanwhile by
// something else (another move) keeps that movement and this one adds to it.
class CCMoveBy : public CCActionInterval {
public:
    static CCMoveBy* create(float duration, const CCPoint& deltaPosition);
    bool initWithDuration(float duration, const CCPoint& deltaPosition);

    CCMoveBy* copy() const override;
    CCActionInterval* reverse() const override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

protected:
    CCPoint m_positionDelta;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

}  // namespace cocos2d
