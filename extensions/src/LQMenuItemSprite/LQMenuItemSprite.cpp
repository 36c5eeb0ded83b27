#include "extensions/src/LQMenuItemSprite/LQMenuItemSprite.h"

#include "CCScaleTo.h"

using namespace cocos2d;

LQMenuItemSprite* LQMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite,
                                           CCNode* disabledSprite) {
    auto* item = new LQMenuItemSprite();
    if (!item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, nullptr, nullptr)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

void LQMenuItemSprite::scaleTo(float scaleX, float scaleY) {
    stopActionByTag(kPressActionTag);
    CCAction* action = CCScaleTo::create(kPressDuration, scaleX, scaleY);
    action->setTag(kPressActionTag);
    runAction(action);
}

void LQMenuItemSprite::selected() {
    CCMenuItemSprite::selected();
    if (!isEnabled() || !m_bScaleEnabled) {
        return;
    }
    // A press during the release keeps the scales recorded: the current one is part-way back.
    if (getActionByTag(kPressActionTag) == nullptr) {
        if (m_fOriginalScaleX == 0.0f) {
            m_fOriginalScaleX = getScaleX();
        }
        if (m_fOriginalScaleY == 0.0f) {
            m_fOriginalScaleY = getScaleY();
        }
    }
    // Each axis from its own scale: an item scaled (2, 1) shrinks to (1.7, 0.85), not (1.7, 1.7).
    scaleTo(m_fScaleOffset * m_fOriginalScaleX, m_fScaleOffset * m_fOriginalScaleY);
}

void LQMenuItemSprite::unselected() {
    CCMenuItemSprite::unselected();
    // Without recorded scales (the effect switched on while held, a direct call) the item keeps
    // the scale it has instead of shrinking to nothing.
    if (isEnabled() && m_bScaleEnabled && hasOriginalScales()) {
        scaleTo(m_fOriginalScaleX, m_fOriginalScaleY);
    }
}

void LQMenuItemSprite::setEnabled(bool bEnabled) {
    CCMenuItemSprite::setEnabled(bEnabled);
    if (!bEnabled && hasOriginalScales()) {
        scaleTo(m_fOriginalScaleX, m_fOriginalScaleY);
    }
}
