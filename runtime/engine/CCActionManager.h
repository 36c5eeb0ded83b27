#pragma once

#include <memory>
#include <vector>

#include "CCObject.h"

namespace cocos2d {

class CCAction;
class CCNode;

// The director's action manager: steps every running action once a frame, target by target in
// the order the targets got their first action, each target's actions in the order they were
// added, and stops and drops an action once it is done.
//
// It holds a reference to every running action and to every target with running actions. An
// action's step may run any code (callbacks, scripts): it may remove actions of any target, its
// own included, remove its target from the scene, or add actions; the action being stepped and its
// target live until their step ends, a removed action is not stepped again, and an action added
// during an update has its first step in the next one.
class CCActionManager : public CCObject {
public:
    CCActionManager();
    ~CCActionManager() override;

    // Starts the action on the target. A target that has no running actions yet starts paused or
    // not as asked; otherwise it keeps its state. A null action or target, or an action that is
    // already running, is refused (logged).
    void addAction(CCAction* pAction, CCNode* pTarget, bool paused);

    // Removal drops an action without calling its stop: an action stopped half way leaves its
    // target as it is at that moment (a blink stopped while hidden leaves the node hidden).
    void removeAllActions();
    void removeAllActionsFromTarget(CCObject* pTarget);
    void removeAction(CCAction* pAction);
    // The target's first action with the tag.
    void removeActionByTag(unsigned int tag, CCObject* pTarget);

    // The target's first running action with the tag, or null.
    CCAction* getActionByTag(unsigned int tag, CCObject* pTarget) const;
    unsigned int numberOfRunningActionsInTarget(CCObject* pTarget) const;

    // A paused target keeps its actions but they are not stepped.
    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);
    bool isTargetPausedForTesting(CCObject* pTarget) const;

    void update(float dt) override;

private:
    struct TargetActions;

    TargetActions* findTarget(const CCObject* pTarget) const;
    void removeActionAt(TargetActions& entry, std::size_t index);
    void removeEmptyTargets();

    std::vector<std::shared_ptr<TargetActions>> m_targets;
    bool m_bUpdating = false;
};

}  // namespace cocos2d
