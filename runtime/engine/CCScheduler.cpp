/*
 * Keeps three lists, of update targets, of selector timers grouped by target and of script
 * functions, and runs them in that order on each update. Callbacks may change the lists while they
 * are being run, so unscheduling only marks entries as removed; removeDeadEntries erases them once
 * no update is running. Update and selector entries each hold one reference to their target, taken
 * when the entry is created and released when it is erased.
 */
#include "CCScheduler.h"

#include <algorithm>

namespace cocos2d {

namespace {

// Elapsed time of a timer that has not seen its first update yet.
constexpr float kNotStarted = -1.0f;

}  // namespace

// One scheduled selector. useDelay is true until the delayed first run has happened; after that
// the interval alone decides.
struct CCScheduler::Timer {
    SEL_SCHEDULE selector = nullptr;
    float interval = 0.0f;
    float elapsed = kNotStarted;
    bool runForever = true;
    bool useDelay = false;
    float delay = 0.0f;
    unsigned int repeat = 0;
    unsigned int timesExecuted = 0;
    bool removed = false;
};

// All selectors of one target. The pause flag and the reference to the target belong to this
// record, not to the single timers.
struct CCScheduler::TargetTimers {
    CCObject* target = nullptr;
    std::vector<std::shared_ptr<Timer>> timers;
    bool paused = false;
    bool removed = false;
};

struct CCScheduler::UpdateEntry {
    CCObject* target = nullptr;
    int priority = 0;
    bool paused = false;
    bool removed = false;
};

struct CCScheduler::ScriptEntry {
    unsigned int id = 0;
    ScriptHandler handler;
    float interval = 0.0f;
    float elapsed = kNotStarted;
    bool paused = false;
    bool removed = false;
};

CCScheduler::CCScheduler() = default;

// Drops the references still held on targets.
CCScheduler::~CCScheduler() {
    unscheduleAll();
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval,
                                   bool bPaused) {
    scheduleSelector(pfnSelector, pTarget, fInterval, kCCRepeatForever, 0.0f, bPaused);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval,
                                   unsigned int repeat, float delay, bool bPaused) {
    if (pfnSelector == nullptr || pTarget == nullptr) {
        return;
    }
    TargetTimers* targetTimers = findTargetTimers(pTarget);
    if (targetTimers == nullptr) {
        auto created = std::make_shared<TargetTimers>();
        created->target = pTarget;
        // Counts only when the target gets a new record; adding a selector to an existing record
        // leaves its pause state alone.
        created->paused = bPaused;
        // One reference for the record, however many selectors it gets.
        pTarget->retain();
        targetTimers = created.get();
        m_targetTimers.push_back(std::move(created));
    }
    for (const auto& timer : targetTimers->timers) {
        if (!timer->removed && timer->selector == pfnSelector) {
            // The running count, delay and repeats carry on unchanged.
            timer->interval = fInterval;
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->selector = pfnSelector;
    timer->interval = fInterval;
    timer->repeat = repeat;
    timer->runForever = repeat == kCCRepeatForever;
    timer->delay = delay;
    timer->useDelay = delay > 0.0f;
    targetTimers->timers.push_back(std::move(timer));
}

void CCScheduler::scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused) {
    if (pTarget == nullptr) {
        return;
    }
    if (UpdateEntry* existing = findUpdate(pTarget)) {
        // Only the pause state is taken over; the entry keeps its old priority and its place in
        // the list.
        existing->paused = bPaused;
        return;
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = pTarget;
    entry->priority = nPriority;
    entry->paused = bPaused;
    pTarget->retain();
    // upper_bound finds the place behind equal priorities, which keeps scheduling order among
    // them: a new 0 in -1, 0, 0, 5 goes just before the 5.
    const auto position = std::upper_bound(
        m_updates.begin(), m_updates.end(), nPriority,
        [](int priority, const std::shared_ptr<UpdateEntry>& other) { return priority < other->priority; });
    m_updates.insert(position, std::move(entry));
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget) {
    TargetTimers* targetTimers = findTargetTimers(pTarget);
    if (targetTimers == nullptr) {
        return;
    }
    bool anyLeft = false;
    for (const auto& timer : targetTimers->timers) {
        if (timer->selector == pfnSelector) {
            timer->removed = true;
        }
        anyLeft = anyLeft || !timer->removed;
    }
    if (!anyLeft) {
        // With no live timer left the record is dead as well, so scheduling for this target again
        // within the same update creates a fresh one.
        targetTimers->removed = true;
    }
    removeDeadEntries();
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* pTarget) {
    if (UpdateEntry* entry = findUpdate(pTarget)) {
        entry->removed = true;
        removeDeadEntries();
    }
}

void CCScheduler::unscheduleAllForTarget(CCObject* pTarget) {
    if (TargetTimers* targetTimers = findTargetTimers(pTarget)) {
        for (const auto& timer : targetTimers->timers) {
            timer->removed = true;
        }
        targetTimers->removed = true;
    }
    // The update entry holds its own reference, so it is marked separately from the selectors.
    if (UpdateEntry* entry = findUpdate(pTarget)) {
        entry->removed = true;
    }
    removeDeadEntries();
}

void CCScheduler::unscheduleAll() {
    for (const auto& targetTimers : m_targetTimers) {
        for (const auto& timer : targetTimers->timers) {
            timer->removed = true;
        }
        targetTimers->removed = true;
    }
    for (const auto& entry : m_updates) {
        entry->removed = true;
    }
    for (const auto& entry : m_scriptEntries) {
        entry->removed = true;
    }
    removeDeadEntries();
}

unsigned int CCScheduler::scheduleScriptFunc(ScriptHandler handler, float fInterval, bool bPaused) {
    auto entry = std::make_shared<ScriptEntry>();
    entry->id = m_uNextScriptEntryId++;
    entry->handler = handler;
    entry->interval = fInterval;
    entry->paused = bPaused;
    m_scriptEntries.push_back(entry);
    return entry->id;
}

void CCScheduler::unscheduleScriptEntry(unsigned int uScheduleScriptEntryID) {
    for (const auto& entry : m_scriptEntries) {
        if (entry->id == uScheduleScriptEntryID) {
            entry->removed = true;
        }
    }
    removeDeadEntries();
}

void CCScheduler::pauseTarget(CCObject* pTarget) {
    if (TargetTimers* targetTimers = findTargetTimers(pTarget)) {
        targetTimers->paused = true;
    }
    if (UpdateEntry* entry = findUpdate(pTarget)) {
        entry->paused = true;
    }
}

void CCScheduler::resumeTarget(CCObject* pTarget) {
    if (TargetTimers* targetTimers = findTargetTimers(pTarget)) {
        targetTimers->paused = false;
    }
    if (UpdateEntry* entry = findUpdate(pTarget)) {
        entry->paused = false;
    }
}

// The selectors' record answers first; the update entry is asked only when the target has no live
// selectors. A target with nothing scheduled counts as not paused.
bool CCScheduler::isTargetPaused(CCObject* pTarget) const {
    if (const TargetTimers* targetTimers = findTargetTimers(pTarget)) {
        return targetTimers->paused;
    }
    if (const UpdateEntry* entry = findUpdate(pTarget)) {
        return entry->paused;
    }
    return false;
}

void CCScheduler::update(float dt) {
    // A callback may call update again. Only the outermost call clears the flag and cleans up,
    // because the outer loops still use the entries.
    const bool outermost = !m_bUpdating;
    m_bUpdating = true;
    if (m_fTimeScale != 1.0f) {
        dt *= m_fTimeScale;
    }

    // Copies: callbacks may schedule and unschedule; new entries wait for the next update.
    const auto updates = m_updates;
    for (const auto& entry : updates) {
        // The copied lists share their entries with the originals, so a pause or removal made by
        // an earlier callback is seen here. The target is still alive, since its reference is
        // released only in the cleanup.
        if (!entry->paused && !entry->removed) {
            entry->target->update(dt);
        }
    }

    // Copied after the update callbacks have run, so selectors they scheduled are included; their
    // first pass only starts the count.
    const auto targets = m_targetTimers;
    for (const auto& targetTimers : targets) {
        if (!targetTimers->paused && !targetTimers->removed) {
            fireTimers(targetTimers, dt);
        }
    }

    const auto scripts = m_scriptEntries;
    for (const auto& entry : scripts) {
        if (entry->paused || entry->removed) {
            continue;
        }
        if (entry->elapsed == kNotStarted) {
            entry->elapsed = 0.0f;
            continue;
        }
        entry->elapsed += dt;
        if (entry->elapsed >= entry->interval) {
            const float elapsed = entry->elapsed;
            // Reset before the call, with the elapsed time saved for the argument.
            entry->elapsed = 0.0f;
            if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
                engine->executeSchedule(entry->handler.id, elapsed, nullptr);
            }
        }
    }

    if (outermost) {
        m_bUpdating = false;
        removeDeadEntries();
    }
}

// Runs one target's due timers on a copy of its list, as a callback may add selectors to the
// original.
void CCScheduler::fireTimers(const std::shared_ptr<TargetTimers>& targetTimers, float dt) {
    const auto timers = targetTimers->timers;
    for (const auto& timer : timers) {
        // Checked again before each timer, because the callback of the previous one may have
        // paused or unscheduled the target.
        if (timer->removed || targetTimers->paused || targetTimers->removed) {
            continue;
        }
        if (timer->elapsed == kNotStarted) {
            timer->elapsed = 0.0f;
            timer->timesExecuted = 0;
            continue;
        }
        timer->elapsed += dt;
        bool fired = false;
        float firedWith = 0.0f;
        if (timer->useDelay) {
            if (timer->elapsed >= timer->delay) {
                firedWith = timer->elapsed;
                // Time beyond the delay counts towards the first interval: with delay 1, an
                // elapsed time of 1.25 fires with 1.25 and leaves 0.25.
                timer->elapsed -= timer->delay;
                timer->useDelay = false;
                fired = true;
            }
        } else if (timer->elapsed >= timer->interval) {
            firedWith = timer->elapsed;
            // Here the surplus is dropped, so a long frame fires once and is not made up for. With
            // interval 0.5 and frames of 0.2, the third frame fires with 0.6.
            timer->elapsed = 0.0f;
            fired = true;
        }
        if (!fired) {
            continue;
        }
        ++timer->timesExecuted;
        CCObject* target = targetTimers->target;
        (target->*(timer->selector))(firedWith);
        // The first run is not a repeat, so repeat 2 gives three runs: 3 > 2 ends it. The removed
        // check matters when the callback unscheduled its selector and scheduled it again:
        // unscheduling by selector here would then cancel the new timer.
        if (!timer->runForever && timer->timesExecuted > timer->repeat && !timer->removed) {
            unscheduleSelector(timer->selector, target);
        }
    }
}

// Erases marked entries and releases their targets. During an update it does nothing, which keeps
// targets alive for the running loops; the outermost update calls it at its end.
void CCScheduler::removeDeadEntries() {
    if (m_bUpdating) {
        return;
    }
    // Targets are released after the lists are consistent: a target's destructor may call back.
    std::vector<CCObject*> released;
    for (const auto& targetTimers : m_targetTimers) {
        auto& timers = targetTimers->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->removed; }),
                     timers.end());
        // A target without timers gives up its record, and with it the reference.
        if (timers.empty()) {
            targetTimers->removed = true;
        }
    }
    m_targetTimers.erase(std::remove_if(m_targetTimers.begin(), m_targetTimers.end(),
                                        [&](const auto& entry) {
                                            if (entry->removed) {
                                                // remove_if tests each entry once, so each erased
                                                // entry adds one release. A target with both
                                                // selectors and an update is listed twice, matching
                                                // its two retains.
                                                released.push_back(entry->target);
                                            }
                                            return entry->removed;
                                        }),
                         m_targetTimers.end());
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                   [&](const auto& entry) {
                                       if (entry->removed) {
                                           released.push_back(entry->target);
                                       }
                                       return entry->removed;
                                   }),
                    m_updates.end());
    // Script entries hold no target, so there is nothing to release.
    m_scriptEntries.erase(std::remove_if(m_scriptEntries.begin(), m_scriptEntries.end(),
                                         [](const auto& entry) { return entry->removed; }),
                          m_scriptEntries.end());
    for (CCObject* target : released) {
        target->release();
    }
}

CCScheduler::TargetTimers* CCScheduler::findTargetTimers(const CCObject* pTarget) const {
    for (const auto& targetTimers : m_targetTimers) {
        // Records marked as removed are skipped, so a target unscheduled during an update already
        // counts as unscheduled.
        if (targetTimers->target == pTarget && !targetTimers->removed) {
            return targetTimers.get();
        }
    }
    return nullptr;
}

CCScheduler::UpdateEntry* CCScheduler::findUpdate(const CCObject* pTarget) const {
    for (const auto& entry : m_updates) {
        if (entry->target == pTarget && !entry->removed) {
            return entry.get();
        }
    }
    return nullptr;
}

bool CCScheduler::isScheduledForTesting(SEL_SCHEDULE pfnSelector, CCObject* pTarget) const {
    const TargetTimers* targetTimers = findTargetTimers(pTarget);
    if (targetTimers == nullptr) {
        return false;
    }
    return std::any_of(targetTimers->timers.begin(), targetTimers->timers.end(),
                       [&](const auto& timer) { return !timer->removed && timer->selector == pfnSelector; });
}

bool CCScheduler::hasUpdateForTesting(const CCObject* pTarget) const {
    return findUpdate(pTarget) != nullptr;
}

std::vector<unsigned int> CCScheduler::scriptEntryIdsForTesting() const {
    std::vector<unsigned int> ids;
    for (const auto& entry : m_scriptEntries) {
        if (!entry->removed) {
            ids.push_back(entry->id);
        }
    }
    return ids;
}

}  // namespace cocos2d
