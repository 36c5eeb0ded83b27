#pragma once

#include "CCObject.h"

namespace cocos2d {

class CCNode;

// The director's action manager. No action classes exist yet: nodes already tell it when their
// actions pause, resume and stop, so actions can join without changing the nodes.
class CCActionManager : public CCObject {
public:
    void pauseTarget(CCObject* pTarget) {}
    void resumeTarget(CCObject* pTarget) {}
    void removeAllActionsFromTarget(CCObject* pTarget) {}
    unsigned int numberOfRunningActionsInTarget(CCObject* pTarget) const { return 0; }
    void update(float dt) override {}
};

}  // namespace cocos2d
