#pragma once

#include "CCObject.h"

namespace cocos2d {

class CCNode;

// Tag of an action that was given none.
inline constexpr int kCCActionTagInvalid = -1;

// Something a node does over time, run by the director's action manager: startWithTarget when it
// begins, step once a frame with the frame's time until isDone, then stop.
//
// An action does not keep its target alive; the action manager holds both while the action runs.
class CCAction : public CCObject {
public:
    CCAction() = default;

    // A new action with the same settings, not started. The caller owns its one reference (as
    // with new); null for an action that cannot be copied.
    virtual CCAction* copy() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(CCNode* pTarget);
    // Called when the action has ended; the action forgets its target.
    virtual void stop();
    // One frame's time in seconds.
    virtual void step(float dt) {}
    // The action's progress, 0 at the start and 1 at the end.
    void update(float time) override {}

    CCNode* getTarget() const { return m_pTarget; }
    void setTarget(CCNode* pTarget) { m_pTarget = pTarget; }
    // The target the action was started with; it stays after stop, for the action manager.
    CCNode* getOriginalTarget() const { return m_pOriginalTarget; }
    void setOriginalTarget(CCNode* pOriginalTarget) { m_pOriginalTarget = pOriginalTarget; }
    int getTag() const { return m_nTag; }
    void setTag(int nTag) { m_nTag = nTag; }

protected:
    CCNode* m_pOriginalTarget = nullptr;
    CCNode* m_pTarget = nullptr;
    int m_nTag = kCCActionTagInvalid;
};

}  // namespace cocos2d
