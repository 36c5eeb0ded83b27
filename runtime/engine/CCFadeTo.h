#pragma once

#include "CCActionInterval.h"
#include "CCGL.h"

namespace cocos2d {

// Changes its target's opacity to a value over its duration. Only a target with a colour and an
// opacity (CCRGBAProtocol) changes; on any other node the action just passes its time.
class CCFadeTo : public CCActionInterval {
public:
    static CCFadeTo* create(float duration, GLubyte opacity);
    bool initWithDuration(float duration, GLubyte opacity);

    CCFadeTo* copy() const override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

private:
    GLubyte m_toOpacity = 0;
    GLubyte m_fromOpacity = 0;
};

}  // namespace cocos2d
