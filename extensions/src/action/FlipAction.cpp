/*
 * Switches a sprite's mirrored state on a count of updates, not on elapsed time. Updates are
 * counted until the count reaches the interval, then the state toggles and the count restarts. The
 * current state is written to the sprite on each update, so a flip set elsewhere in the meantime
 * is overwritten.
 */
#include "extensions/src/action/FlipAction.h"

#include "CCSprite.h"

using namespace cocos2d;

FlipAction* FlipAction::create(float duration, bool horizontal, float interval) {
    auto* action = new FlipAction();
    if (!action->initWithDuration(duration, horizontal, interval)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool FlipAction::initWithDuration(float duration, bool horizontal, float interval) {
    if (!CCActionInterval::initWithDuration(duration)) {
        return false;
    }
    m_bHorizontal = horizontal;
    m_fInterval = interval;
    return true;
}

void FlipAction::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
}

void FlipAction::update(float time) {
    ++m_nCounter;
    // With an interval of 3, the third, sixth and ninth updates toggle; with 1 or less, each
    // update does.
    if (m_fInterval <= static_cast<float>(m_nCounter)) {
        m_bFlipped = !m_bFlipped;
        m_nCounter = 0;
    }
    auto* sprite = dynamic_cast<CCSprite*>(getTarget());
    if (sprite == nullptr) {
        return;
    }
    if (m_bHorizontal) {
        sprite->setFlipX(m_bFlipped);
    } else {
        sprite->setFlipY(m_bFlipped);
    }
}

void FlipAction::stop() {
    CCActionInterval::stop();
}
