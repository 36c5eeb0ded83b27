#pragma once

#include "CCMenuItemLabel.h"

// A menu item around a label node, with a line along its bottom edge in the item's colour. Taps
// reach scripts through the engine's menu-item tap handler.
class LQMenuItemLabel : public cocos2d::CCMenuItemLabel {
public:
    // Null for a null label.
    static LQMenuItemLabel* create(cocos2d::CCNode* label);

    // 0 or less draws no line.
    void setLineWidth(float lineWidth) { m_fLineWidth = lineWidth; }
    float getLineWidth() const { return m_fLineWidth; }

    // The item draws no content of its own: its label child draws itself.
    void draw() override;

private:
    float m_fLineWidth = 1.0f;
};
