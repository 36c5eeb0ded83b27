#pragma once

#include "CCTouchHandler.h"

namespace cocos2d {

// A standard registration: the delegate gets the touches no targeted delegate swallowed, as a set.
class CCStandardTouchHandler : public CCTouchHandler {
public:
    static CCStandardTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority);

private:
    CCStandardTouchHandler(CCTouchDelegate* pDelegate, int nPriority)
        : CCTouchHandler(pDelegate, nPriority) {}
};

}  // namespace cocos2d
