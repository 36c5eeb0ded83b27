#pragma once

#include "CCMenuItem.h"

namespace cocos2d {

// A menu item of images: the normal one, and optionally one shown while pressed and one while
// disabled (the normal one stands in for a missing one). The item's size is the normal image's.
class CCMenuItemSprite : public CCMenuItem {
public:
    CCMenuItemSprite();
    ~CCMenuItemSprite() override;

    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite,
                                    CCNode* disabledSprite = nullptr);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                    SEL_MenuHandler selector);
    static CCMenuItemSprite* create(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                                    CCObject* target, SEL_MenuHandler selector);
    // Refused without a normal image.
    bool initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite, CCNode* disabledSprite,
                              CCObject* target, SEL_MenuHandler selector);

    CCNode* getNormalImage() const { return m_pNormalImage; }
    void setNormalImage(CCNode* image);
    CCNode* getSelectedImage() const { return m_pSelectedImage; }
    void setSelectedImage(CCNode* image);
    CCNode* getDisabledImage() const { return m_pDisabledImage; }
    void setDisabledImage(CCNode* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool bEnabled) override;
    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;

protected:
    void updateImagesVisibility();
    void replaceImage(CCNode*& slot, CCNode* image, int tag);

    CCNode* m_pNormalImage = nullptr;
    CCNode* m_pSelectedImage = nullptr;
    CCNode* m_pDisabledImage = nullptr;
};

}  // namespace cocos2d
