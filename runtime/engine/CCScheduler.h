#pragma once

#include <memory>
#include <vector>

#include "CCObject.h"
#include "CCScriptSupport.h"

namespace cocos2d {

// Repeat count of a selector that runs until it is unscheduled.
inline constexpr unsigned int kCCRepeatForever = 0xfffffffeu;

// Priority of scheduleUpdate: system updates run before it, user updates after.
inline constexpr int kCCPrioritySystem = -2147483647 - 1;
inline constexpr int kCCPriorityNonSystemMin = kCCPrioritySystem + 1;

// The director's scheduler, updated once a frame with the frame's time (times the time scale):
// first the update targets by ascending priority (equal priorities in scheduling order), then the
// selectors of each target in the order the targets were first scheduled, then the script
// functions in the order they were scheduled.
//
// A selector fires when the time since it last fired reaches its interval (0: every frame), with
// that time as its argument; the update right after scheduling only starts the count. The
// scheduler holds a reference to every target while it has anything scheduled for it. Anything
// may be scheduled or unscheduled from inside a callback; an entry unscheduled there is not called
// again, even in the same update.
class CCScheduler : public CCObject {
public:
    CCScheduler();
    ~CCScheduler() override;

    float getTimeScale() const { return m_fTimeScale; }
    // Scales every update's time (slow motion below 1, fast forward above).
    void setTimeScale(float fTimeScale) { m_fTimeScale = fTimeScale; }

    void update(float dt) override;

    // repeat: further runs after the first (kCCRepeatForever: no end); delay: time before the first
    // run. Scheduling a selector again changes its interval only.
    void scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, unsigned int repeat,
                          float delay, bool bPaused);
    void scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, bool bPaused);
    // The target's update(dt) every frame. A target has at most one update entry.
    void scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused);

    void unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget);
    void unscheduleUpdateForTarget(const CCObject* pTarget);
    void unscheduleAllForTarget(CCObject* pTarget);
    // Every selector, update and script function.
    void unscheduleAll();

    // A script function called every interval seconds (0: every frame) through the script engine's
    // executeSchedule. Returns the entry's id (never 0, never reused). The scheduler never releases
    // the handler: its owner removes it from the script engine.
    unsigned int scheduleScriptFunc(ScriptHandler handler, float fInterval, bool bPaused);
    // Harmless for an unknown id.
    void unscheduleScriptEntry(unsigned int uScheduleScriptEntryID);

    // Pausing a target stops its selectors and its update until it is resumed.
    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);
    bool isTargetPaused(CCObject* pTarget) const;

    bool isScheduledForTesting(SEL_SCHEDULE pfnSelector, CCObject* pTarget) const;
    bool hasUpdateForTesting(const CCObject* pTarget) const;
    // Script entries that are still scheduled, in order.
    std::vector<unsigned int> scriptEntryIdsForTesting() const;

private:
    struct Timer;
    struct TargetTimers;
    struct UpdateEntry;
    struct ScriptEntry;

    TargetTimers* findTargetTimers(const CCObject* pTarget) const;
    UpdateEntry* findUpdate(const CCObject* pTarget) const;
    void fireTimers(const std::shared_ptr<TargetTimers>& targetTimers, float dt);
    void removeDeadEntries();

    std::vector<std::shared_ptr<UpdateEntry>> m_updates;
    std::vector<std::shared_ptr<TargetTimers>> m_targetTimers;
    std::vector<std::shared_ptr<ScriptEntry>> m_scriptEntries;
    float m_fTimeScale = 1.0f;
    unsigned int m_uNextScriptEntryId = 1;
    bool m_bUpdating = false;
};

}  // namespace cocos2d
