#pragma once

#include <string>

#include "CCControlButton.h"
#include "CCGeometry.h"

// A control button that takes touches only inside its touch rectangle (world space); the zero
// rectangle, its default, leaves it unrestricted.
class LQButton : public cocos2d::CCControlButton {
public:
    // Null when the label or background is missing (the button would have nothing to show or to
    // measure its touches by).
    static LQButton* create(cocos2d::CCNode* label, cocos2d::CCScale9Sprite* backgroundSprite);
    static LQButton* create(std::string title, const char* fontName, float fontSize);
    static LQButton* create(cocos2d::CCScale9Sprite* backgroundSprite);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void setTouchRect(const cocos2d::CCRect& rect) { m_touchRect = rect; }
    const cocos2d::CCRect& getTouchRect() const { return m_touchRect; }
    // Keeps the button at its size while pressed.
    void closeScaleAction() { setZoomOnTouchDown(false); }

private:
    static LQButton* finish(LQButton* button, bool initialised);

    cocos2d::CCRect m_touchRect;
};
