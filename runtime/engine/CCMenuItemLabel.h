#pragma once

#include "CCMenuItem.h"

namespace cocos2d {

// A menu item showing a label (any node; a CCLabelProtocol one can have its text set). The
// item's size is the label's. Pressed, it zooms to 1.2 times its scale in 0.1 s and back when
// released; activating puts its scale back at once. Disabled, the label takes the disabled
// colour.
class CCMenuItemLabel : public CCMenuItem {
public:
    CCMenuItemLabel();
    ~CCMenuItemLabel() override;

    static CCMenuItemLabel* create(CCNode* label);
    static CCMenuItemLabel* create(CCNode* label, CCObject* target, SEL_MenuHandler selector);
    // Null label is refused.
    bool initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector);

    // On a label that shows text; the item takes the label's new size.
    void setString(const char* label);
    CCNode* getLabel() const { return m_pLabel; }
    void setLabel(CCNode* label);
    const ccColor3B& getDisabledColor() const { return m_tDisabledColor; }
    void setDisabledColor(const ccColor3B& color) { m_tDisabledColor = color; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;

private:
    CCNode* m_pLabel = nullptr;
    ccColor3B m_tDisabledColor = {126, 126, 126};
    ccColor3B m_tColorBackup = {255, 255, 255};
    float m_fOriginalScale = 1.0f;
};

}  // namespace cocos2d
