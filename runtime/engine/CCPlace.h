#pragma once

#include "CCActionInstant.h"
#include "CCGeometry.h"

namespace cocos2d {

// Puts its target at a position.
class CCPlace : public CCActionInstant {
public:
    static CCPlace* create(const CCPoint& pos);
    bool initWithPosition(const CCPoint& pos);

    CCPlace* copy() const override;
    void update(float time) override;

private:
    CCPoint m_tPosition;
};

}  // namespace cocos2d
