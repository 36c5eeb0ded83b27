/*
 * Keeps one entry per target, each with its list of actions, and walks them once per update.
 * Removal only empties a slot; removeEmptyTargets later compacts the lists, drops entries left
 * without actions and releases their targets. While an update runs that clean-up is put off, and
 * the update does it at its end. Code called from a step can therefore add or remove actions
 * without shifting the indexes being walked.
 */
#include "CCActionManager.h"

#include <algorithm>

#include "CCAction.h"
#include "CCCommon.h"
#include "CCDirector.h"
#include "CCNode.h"
#include "CCScheduler.h"

namespace cocos2d {

// A slot emptied during an update stays in place (null) until the update ends, so that the update's
// walk by index stays valid whatever the actions do.
struct CCActionManager::TargetActions {
    // Holds one reference for the whole entry, however many actions it has: taken when addAction
    // creates the entry, given back in removeEmptyTargets.
    CCNode* target = nullptr;
    std::vector<CCAction*> actions;
    bool paused = false;
};

CCActionManager::CCActionManager() = default;

CCActionManager::~CCActionManager() {
    removeAllActions();
}

void CCActionManager::addAction(CCAction* pAction, CCNode* pTarget, bool paused) {
    if (pAction == nullptr || pTarget == nullptr) {
        CCLOG("CCActionManager: an action needs an action and a target");
        return;
    }
    // Every target is searched, not just pTarget, because the action may be running on another
    // node. An action removed earlier in the same update no longer has a slot, so it can be added
    // again.
    for (const auto& targetEntry : m_targets) {
        const auto& running = targetEntry->actions;
        if (std::find(running.begin(), running.end(), pAction) != running.end()) {
            // Stepped twice a frame and released twice, it would die while still listed.
            CCLOG("CCActionManager: the action is already running");
            return;
        }
    }
    // During an update this may find an entry whose actions were all removed; it is reused with
    // its paused state, and the paused argument is ignored.
    TargetActions* entry = findTarget(pTarget);
    if (entry == nullptr) {
        auto created = std::make_shared<TargetActions>();
        created->target = pTarget;
        created->paused = paused;
        pTarget->retain();
        entry = created.get();
        m_targets.push_back(std::move(created));
    }
    pAction->retain();
    entry->actions.push_back(pAction);
    // The director's scheduler drops every update when it is purged or reset; the manager puts
    // itself back when it gets work, so actions started after that still run.
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, kCCPrioritySystem, false);
    // Comes last, when the action is already listed and retained. It also records the original
    // target, which removeAction needs to find the entry.
    pAction->startWithTarget(pTarget);
}

void CCActionManager::removeAllActions() {
    for (const auto& entry : m_targets) {
        for (std::size_t index = 0; index < entry->actions.size(); ++index) {
            removeActionAt(*entry, index);
        }
    }
    removeEmptyTargets();
}

void CCActionManager::removeAllActionsFromTarget(CCObject* pTarget) {
    TargetActions* entry = findTarget(pTarget);
    if (entry == nullptr) {
        return;
    }
    for (std::size_t index = 0; index < entry->actions.size(); ++index) {
        removeActionAt(*entry, index);
    }
    removeEmptyTargets();
}

void CCActionManager::removeAction(CCAction* pAction) {
    if (pAction == nullptr) {
        return;
    }
    // Looked up by the original target because stop() clears the current one. An action whose
    // original target was changed after the start is not found under its old entry.
    TargetActions* entry = findTarget(pAction->getOriginalTarget());
    if (entry == nullptr) {
        return;
    }
    const auto found = std::find(entry->actions.begin(), entry->actions.end(), pAction);
    if (found != entry->actions.end()) {
        removeActionAt(*entry, static_cast<std::size_t>(found - entry->actions.begin()));
        removeEmptyTargets();
    }
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* pTarget) {
    TargetActions* entry = findTarget(pTarget);
    if (entry == nullptr) {
        return;
    }
    for (std::size_t index = 0; index < entry->actions.size(); ++index) {
        CCAction* action = entry->actions[index];
        // The cast lets a caller pass -1 as unsigned: it turns back into -1 and matches the first
        // action without a tag.
        if (action != nullptr && action->getTag() == static_cast<int>(tag)) {
            removeActionAt(*entry, index);
            removeEmptyTargets();
            return;
        }
    }
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* pTarget) const {
    if (const TargetActions* entry = findTarget(pTarget)) {
        for (CCAction* action : entry->actions) {
            if (action != nullptr && action->getTag() == static_cast<int>(tag)) {
                return action;
            }
        }
    }
    return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* pTarget) const {
    const TargetActions* entry = findTarget(pTarget);
    if (entry == nullptr) {
        return 0;
    }
    // Slots emptied during the current update are still in the list and must not be counted.
    return static_cast<unsigned int>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                   [](CCAction* action) { return action != nullptr; }));
}

void CCActionManager::pauseTarget(CCObject* pTarget) {
    if (TargetActions* entry = findTarget(pTarget)) {
        entry->paused = true;
    }
}

void CCActionManager::resumeTarget(CCObject* pTarget) {
    if (TargetActions* entry = findTarget(pTarget)) {
        entry->paused = false;
    }
}

bool CCActionManager::isTargetPausedForTesting(CCObject* pTarget) const {
    const TargetActions* entry = findTarget(pTarget);
    return entry != nullptr && entry->paused;
}

void CCActionManager::update(float dt) {
    // A step that calls back into update does nothing, so no action is stepped inside another's
    // step.
    if (m_bUpdating) {
        return;
    }
    m_bUpdating = true;
    // The copy lets addAction grow m_targets during the walk; targets added meanwhile wait for the
    // next update. The shared pointers keep each entry alive until the walk is over.
    const std::vector<std::shared_ptr<TargetActions>> targets = m_targets;
    for (const auto& entry : targets) {
        if (entry->paused) {
            continue;
        }
        // The entry keeps its target until the update ends, even when its actions are all removed.
        const std::size_t actionCount = entry->actions.size();
        // The count is fixed before the walk: if the first of two actions adds a third, the loop
        // still ends after index 1. Checking paused each time means that a step pausing its own
        // target also holds back the actions after it.
        for (std::size_t index = 0; index < actionCount && !entry->paused; ++index) {
            CCAction* action = entry->actions[index];
            if (action == nullptr) {
                continue;
            }
            // Keeps the action alive through step, isDone and stop, even if its own code removes
            // it and the list's reference goes.
            action->retain();
            action->step(dt);
            // The step may have removed the action; only one still listed is finished here.
            if (entry->actions[index] == action && action->isDone()) {
                action->stop();
                // stop() may itself have removed the action, so the slot is compared again before
                // it is emptied.
                if (entry->actions[index] == action) {
                    removeActionAt(*entry, index);
                }
            }
            action->release();
        }
    }
    // Must be cleared before the call below, which returns at once while the flag is set.
    m_bUpdating = false;
    removeEmptyTargets();
}

CCActionManager::TargetActions* CCActionManager::findTarget(const CCObject* pTarget) const {
    if (pTarget == nullptr) {
        return nullptr;
    }
    for (const auto& entry : m_targets) {
        if (entry->target == pTarget) {
            return entry.get();
        }
    }
    return nullptr;
}

void CCActionManager::removeActionAt(TargetActions& entry, std::size_t index) {
    CCAction* action = entry.actions[index];
    if (action == nullptr) {
        return;
    }
    // The slot is emptied before the release, so code run by the action's destruction no longer
    // finds it in the list.
    entry.actions[index] = nullptr;
    action->release();
}

void CCActionManager::removeEmptyTargets() {
    if (m_bUpdating) {
        return;
    }
    std::vector<CCNode*> released;
    for (const auto& entry : m_targets) {
        auto& actions = entry->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            released.push_back(entry->target);
        }
    }
    std::erase_if(m_targets,
                  [](const std::shared_ptr<TargetActions>& entry) { return entry->actions.empty(); });
    // Released last: a target's death may reach the manager again.
    for (CCNode* target : released) {
        target->release();
    }
}

}  // namespace cocos2d
