/*
 * Moves a node to a fresh random spot around its start position on each update. startWithTarget
 * records that position, update computes from it and not from the last jittered spot, so offsets
 * do not add up, and stop puts the node back.
 */
#include "extensions/src/action/ShakeAction.h"

#include <cstdlib>

#include "CCNode.h"

using namespace cocos2d;

namespace {

// The system generator's value in [0, 1): its range is 0 to 2^31 − 1.
float nextUnitRandom() {
    return static_cast<float>(std::rand()) * 0x1p-31f;
}

// (2 · range · r − range) · t in single precision, step by step (this file is built without
// floating-point contraction).
float offsetFor(float range, float random, float time) {
    // With range 10, random 0.75 and time 0.5: 20 · 0.75 = 15, less 10 is 5, halved is 2.5. A
    // random of 0.5 gives no offset.
    const float doubled = 2.0f * range;
    const float spread = doubled * random;
    const float centred = spread - range;
    return centred * time;
}

}  // namespace

ShakeAction* ShakeAction::create(float duration, float rangeX, float rangeY) {
    auto* action = new ShakeAction();
    if (!action->initWithDuration(duration, rangeX, rangeY)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool ShakeAction::initWithDuration(float duration, float rangeX, float rangeY) {
    if (!CCActionInterval::initWithDuration(duration)) {
        return false;
    }
    m_fRangeX = rangeX;
    m_fRangeY = rangeY;
    return true;
}

void ShakeAction::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    if (pTarget != nullptr) {
        m_fStartX = pTarget->getPosition().x;
        m_fStartY = pTarget->getPosition().y;
    }
}

void ShakeAction::update(float time) {
    CCNode* target = getTarget();
    if (target == nullptr) {
        return;
    }
    const float randomX = nextUnitRandom();
    const float randomY = nextUnitRandom();
    const float x = m_fStartX + offsetFor(m_fRangeX, randomX, time);
    const float y = m_fStartY + offsetFor(m_fRangeY, randomY, time);
    target->setPosition(CCPoint(x, y));
}

void ShakeAction::stop() {
    // The position goes back before the base stop, which clears the target; afterwards there would
    // be no node to move.
    if (CCNode* target = getTarget()) {
        target->setPosition(CCPoint(m_fStartX, m_fStartY));
    }
    CCActionInterval::stop();
}
