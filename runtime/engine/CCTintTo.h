#pragma once

#include "CCActionInterval.h"
#include "ccTypes.h"

namespace cocos2d {

// Changes its target's colour to a colour over its duration, channel by channel. Only a target
// with a colour (CCRGBAProtocol) changes.
class CCTintTo : public CCActionInterval {
public:
    static CCTintTo* create(float duration, GLubyte red, GLubyte green, GLubyte blue);
    bool initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue);

    CCTintTo* copy() const override;
    void startWithTarget(CCNode* pTarget) override;
    void update(float time) override;

private:
    ccColor3B m_to = {0, 0, 0};
    ccColor3B m_from = {0, 0, 0};
};

}  // namespace cocos2d
