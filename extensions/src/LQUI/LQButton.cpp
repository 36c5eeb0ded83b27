/*
 * Creates control buttons and limits where they accept a touch. A touch outside the touch
 * rectangle is refused before the base class sees it, and the node's swallow flag follows that
 * decision.
 */
#include "extensions/src/LQUI/LQButton.h"

#include "CCTouch.h"

// Shared end of the create functions: a failed button is deleted at once, a good one is handed to
// the autorelease pool, so callers must retain it to keep it.
LQButton* LQButton::finish(LQButton* button, bool initialised) {
    if (!initialised) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

LQButton* LQButton::create(cocos2d::CCNode* label, cocos2d::CCScale9Sprite* backgroundSprite) {
    auto* button = new LQButton();
    return finish(button, button->initWithLabelAndBackgroundSprite(label, backgroundSprite));
}

LQButton* LQButton::create(std::string title, const char* fontName, float fontSize) {
    auto* button = new LQButton();
    return finish(button, button->initWithTitleAndFontNameAndFontSize(std::move(title), fontName, fontSize));
}

LQButton* LQButton::create(cocos2d::CCScale9Sprite* backgroundSprite) {
    auto* button = new LQButton();
    return finish(button, button->initWithBackgroundSprite(backgroundSprite));
}

bool LQButton::ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) {
    if (m_touchRect.equals(cocos2d::CCRectZero)) {
        return CCControlButton::ccTouchBegan(touch, event);
    }
    // The rectangle is in world space, so the touch goes through node space and back.
    const cocos2d::CCPoint world = convertToWorldSpace(convertTouchToNodeSpace(touch));
    if (!m_touchRect.containsPoint(world)) {
        // The node flag only: the button's registration stays as it is.
        CCNode::setTouchSwallowEnabled(false);
        return false;
    }
    CCNode::setTouchSwallowEnabled(true);
    return CCControlButton::ccTouchBegan(touch, event);
}
