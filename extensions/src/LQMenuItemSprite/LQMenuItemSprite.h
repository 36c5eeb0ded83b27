#pragma once

#include "CCMenuItemSprite.h"

// The engine's sprite menu item with an optional press effect: while held it shrinks to a
// fraction of the scale it had at its first press, and grows back when released or disabled.
// The effect is off until switched on.
class LQMenuItemSprite : public cocos2d::CCMenuItemSprite {
public:
    // Tag of the press and release scale actions (0xC0C05002 in a signed tag).
    static constexpr int kPressActionTag = static_cast<int>(0xC0C05002u);
    static constexpr float kPressDuration = 0.2f;

    // No target or selector: the script attaches its tap handler through the engine's menu-item
    // binding. Null when the engine refuses the images (no normal image).
    static LQMenuItemSprite* create(cocos2d::CCNode* normalSprite, cocos2d::CCNode* selectedSprite,
                                    cocos2d::CCNode* disabledSprite = nullptr);

    void selected() override;
    void unselected() override;
    void setEnabled(bool bEnabled) override;

    void setScaleOffset(float scaleOffset) { m_fScaleOffset = scaleOffset; }
    float getScaleOffset() const { return m_fScaleOffset; }
    // Spelt as the game's scripts call it.
    void setScaleEnalbed(bool scaleEnabled) { m_bScaleEnabled = scaleEnabled; }
    bool isScaleEnabled() const { return m_bScaleEnabled; }

    float getOriginalScaleX() const { return m_fOriginalScaleX; }
    float getOriginalScaleY() const { return m_fOriginalScaleY; }

private:
    bool hasOriginalScales() const { return m_fOriginalScaleX * m_fOriginalScaleY != 0.0f; }
    void scaleTo(float scaleX, float scaleY);

    // 0 until recorded at the first press with the effect on.
    float m_fOriginalScaleX = 0.0f;
    float m_fOriginalScaleY = 0.0f;
    float m_fScaleOffset = 0.85f;
    bool m_bScaleEnabled = false;
};
