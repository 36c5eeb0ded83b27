/*
 * Plays two actions in turn within one progress value from 0 to 1, giving each half its own
 * progress according to its share of the total duration. The create overloads go through
 * ccPairUpActions, with NoAction as the filler, and createWithTwoActions builds a single pair. A
 * run goes startWithTarget, then update for every step, then stop. Across these calls m_last tells
 * which half is running, with -1 for neither yet.
 */
#include "CCSequence.h"

#include <cstdarg>

#include "CCActionInstant.h"
#include "CCActionPairs.h"
#include "CCCommon.h"

namespace cocos2d {

namespace {

// The empty second half of a sequence made of one action.
class NoAction : public CCActionInstant {
public:
    static NoAction* create() {
        auto* action = new NoAction();
        action->autorelease();
        return action;
    }
    CCAction* copy() const override { return new NoAction(); }
};

}  // namespace

CCSequence::~CCSequence() {
    for (CCFiniteTimeAction* action : m_pActions) {
        if (action != nullptr) {
            action->release();
        }
    }
}

CCSequence* CCSequence::create(CCFiniteTimeAction* pAction1, ...) {
    if (pAction1 == nullptr) {
        return nullptr;
    }
    va_list params;
    va_start(params, pAction1);
    CCArray* actions = ccActionsOfArguments(pAction1, params);
    va_end(params);
    return create(actions);
}

CCSequence* CCSequence::create(CCArray* arrayOfActions) {
    return ccPairUpActions<CCSequence>(arrayOfActions, [] { return NoAction::create(); });
}

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo) {
    if (pActionOne == nullptr || pActionTwo == nullptr) {
        CCLOG("CCSequence: a sequence needs two actions");
        return nullptr;
    }
    auto* sequence = new CCSequence();
    sequence->initWithTwoActions(pActionOne, pActionTwo);
    sequence->autorelease();
    return sequence;
}

// The new actions are retained before the old ones are released, so a second init with the same
// actions cannot destroy them in between.
bool CCSequence::initWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo) {
    if (pActionOne == nullptr || pActionTwo == nullptr) {
        return false;
    }
    initWithDuration(pActionOne->getDuration() + pActionTwo->getDuration());
    pActionOne->retain();
    pActionTwo->retain();
    for (CCFiniteTimeAction* old : m_pActions) {
        if (old != nullptr) {
            old->release();
        }
    }
    m_pActions[0] = pActionOne;
    m_pActions[1] = pActionTwo;
    return true;
}

CCSequence* CCSequence::copy() const {
    return ccCopyPair<CCSequence>(m_pActions[0], m_pActions[1]);
}

CCActionInterval* CCSequence::reverse() const {
    return createWithTwoActions(m_pActions[1]->reverse(), m_pActions[0]->reverse());
}

void CCSequence::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // Actions of 1 and 3 seconds give a split of 0.25. Neither half is started here; update starts
    // a half when progress first reaches it.
    m_split = m_pActions[0]->getDuration() / m_fDuration;
    m_last = -1;
}

void CCSequence::stop() {
    // Until the first update m_last is -1 and neither half has been started, so there is nothing
    // to stop.
    if (m_last != -1) {
        m_pActions[m_last]->stop();
    }
    CCActionInterval::stop();
}

// With a split of 0.25, t = 0.5 falls in the second half at (0.5 - 0.25) / 0.75, about 0.33. The
// tests for a split of 0 or 1 avoid a division by zero.
void CCSequence::update(float t) {
    int found = 0;
    float newTime = 0.0f;
    if (t < m_split) {
        newTime = m_split != 0.0f ? t / m_split : 1.0f;
    } else {
        found = 1;
        newTime = m_split == 1.0f ? 1.0f : (t - m_split) / (1.0f - m_split);
    }

    if (found == 1) {
        if (m_last == -1) {
            m_pActions[0]->startWithTarget(m_pTarget);
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        } else if (m_last == 0) {
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        }
    } else if (m_last == 1) {
        // Played backwards: the second action goes back to its start.
        m_pActions[1]->update(0.0f);
        m_pActions[1]->stop();
    }
    // A callback of the finished half may have stopped the whole sequence.
    if (m_pTarget == nullptr) {
        return;
    }

    // A running half that is already done is not updated again, so an instant action does not fire
    // anew at later steps.
    if (found == m_last && m_pActions[found]->isDone()) {
        return;
    }
    if (found != m_last) {
        m_pActions[found]->startWithTarget(m_pTarget);
    }
    m_pActions[found]->update(newTime);
    m_last = found;
}

}  // namespace cocos2d
