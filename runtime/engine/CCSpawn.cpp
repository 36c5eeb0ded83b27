/*
 * Runs two actions side by side by passing the same progress to both. That works because
 * initWithTwoActions first pads the shorter one with a delay, so both halves last equally long.
 * The create overloads pair up longer lists, using a delay of zero length as the filler. Starting,
 * stopping and updating are forwarded to both halves.
 */
#include "CCSpawn.h"

#include <cstdarg>

#include "CCActionPairs.h"
#include "CCCommon.h"
#include "CCDelayTime.h"
#include "CCSequence.h"

namespace cocos2d {

CCSpawn::~CCSpawn() {
    if (m_pOne != nullptr) {
        m_pOne->release();
    }
    if (m_pTwo != nullptr) {
        m_pTwo->release();
    }
}

CCSpawn* CCSpawn::create(CCFiniteTimeAction* pAction1, ...) {
    if (pAction1 == nullptr) {
        return nullptr;
    }
    va_list params;
    va_start(params, pAction1);
    CCArray* actions = ccActionsOfArguments(pAction1, params);
    va_end(params);
    return create(actions);
}

CCSpawn* CCSpawn::create(CCArray* arrayOfActions) {
    return ccPairUpActions<CCSpawn>(arrayOfActions, [] { return CCDelayTime::create(0.0f); });
}

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2) {
    if (pAction1 == nullptr || pAction2 == nullptr) {
        CCLOG("CCSpawn: a spawn needs two actions");
        return nullptr;
    }
    auto* spawn = new CCSpawn();
    spawn->initWithTwoActions(pAction1, pAction2);
    spawn->autorelease();
    return spawn;
}

bool CCSpawn::initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2) {
    if (pAction1 == nullptr || pAction2 == nullptr) {
        return false;
    }
    const float d1 = pAction1->getDuration();
    const float d2 = pAction2->getDuration();
    initWithDuration(d1 > d2 ? d1 : d2);
    CCFiniteTimeAction* one = pAction1;
    CCFiniteTimeAction* two = pAction2;
    // With durations of 3 and 1, the second action becomes a sequence of itself and a delay of 2,
    // so it is finished at a third of the spawn's progress. Equal durations need no padding.
    if (d1 > d2) {
        two = CCSequence::createWithTwoActions(pAction2, CCDelayTime::create(d1 - d2));
    } else if (d1 < d2) {
        one = CCSequence::createWithTwoActions(pAction1, CCDelayTime::create(d2 - d1));
    }
    // The padded sequence is autoreleased, so it must be retained to survive. Retaining before
    // releasing the old halves also lets the same actions be passed again.
    one->retain();
    two->retain();
    if (m_pOne != nullptr) {
        m_pOne->release();
    }
    if (m_pTwo != nullptr) {
        m_pTwo->release();
    }
    m_pOne = one;
    m_pTwo = two;
    return true;
}

CCSpawn* CCSpawn::copy() const {
    return ccCopyPair<CCSpawn>(m_pOne, m_pTwo);
}

// Reversing a padded half puts its delay first, so the shorter action then ends together with the
// longer one.
CCActionInterval* CCSpawn::reverse() const {
    return createWithTwoActions(m_pOne->reverse(), m_pTwo->reverse());
}

void CCSpawn::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_pOne->startWithTarget(pTarget);
    m_pTwo->startWithTarget(pTarget);
}

void CCSpawn::stop() {
    m_pOne->stop();
    m_pTwo->stop();
    CCActionInterval::stop();
}

void CCSpawn::update(float t) {
    m_pOne->update(t);
    // A callback of the first may have stopped the spawn.
    if (m_pTarget != nullptr) {
        m_pTwo->update(t);
    }
}

}  // namespace cocos2d
