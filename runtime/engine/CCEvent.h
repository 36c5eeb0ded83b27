#pragma once

#include "CCObject.h"

namespace cocos2d {

// The event that comes with touches; the engine passes none (null) on this platform.
class CCEvent : public CCObject {};

}  // namespace cocos2d
