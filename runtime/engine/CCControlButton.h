#pragma once

#include <string>

#include "CCControl.h"

namespace cocos2d {

class CCScale9Sprite;

// The action tag of the press zoom, so a release replaces it.
inline constexpr int kZoomActionTag = 0x0CCB0001;

// A button: a title label over a stretched background. Pressing it (a touch beginning on it
// while it, its ancestors and the touch are in view and it is enabled) highlights it and, with
// zoom on touch down, zooms it to 1.1 by a scale action; it sends touch down, drag
// inside/outside/enter/exit while the touch moves, then touch up inside or outside, or touch
// cancel.
class CCControlButton : public CCControl {
public:
    CCControlButton();
    ~CCControlButton() override;
    static CCControlButton* create();
    static CCControlButton* create(CCNode* label, CCScale9Sprite* backgroundSprite);
    static CCControlButton* create(std::string title, const char* fontName, float fontSize);
    static CCControlButton* create(CCScale9Sprite* sprite);

    bool init() override;
    // The label must be a label (CCLabelProtocol and CCRGBAProtocol) and the background given:
    // otherwise the button is not initialised and false is returned.
    virtual bool initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite);
    virtual bool initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName, float fontSize);
    virtual bool initWithBackgroundSprite(CCScale9Sprite* sprite);

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

    void setHighlighted(bool highlighted) override;

    virtual void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
    virtual bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }
    virtual void setPreferredSize(const CCSize& size);
    virtual const CCSize& getPreferredSize() const { return m_preferredSize; }
    virtual void setAdjustBackgroundImage(bool adjust);
    virtual bool doesAdjustBackgroundImage() const { return m_doesAdjustBackgroundImage; }

    bool isPushed() const { return m_isPushed; }
    CCNode* getTitleLabel() const { return m_titleLabel; }
    CCScale9Sprite* getBackgroundSprite() const { return m_backgroundSprite; }
    // The label's text, or "" when there is no label.
    std::string getCurrentTitle() const;

protected:
    void needsLayout() override;

private:
    CCNode* m_titleLabel = nullptr;
    CCScale9Sprite* m_backgroundSprite = nullptr;
    CCSize m_preferredSize;
    bool m_zoomOnTouchDown = true;
    bool m_doesAdjustBackgroundImage = true;
    bool m_isPushed = false;
    bool m_parentInited = false;
    // A touch moving in and out of the button sends enter/exit once per crossing.
    bool m_touchWasInside = false;
};

}  // namespace cocos2d
