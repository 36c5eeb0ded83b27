#pragma once

#include "CCNode.h"
#include "CCProtocols.h"

namespace cocos2d {

class CCSprite;
class CCSpriteFrame;

// A sprite stretched to any size with its cap insets kept: buttons' backgrounds. The image is
// one sprite child scaled to the content size (the nine slices are the device's drawing detail);
// the preferred size is the size a control asks for, the original size the image's.
class CCScale9Sprite : public CCNode, public CCRGBAProtocol {
public:
    CCScale9Sprite();
    ~CCScale9Sprite() override;
    static CCScale9Sprite* create();
    // Null when the image cannot be loaded.
    static CCScale9Sprite* create(const char* file);
    static CCScale9Sprite* create(const char* file, const CCRect& rect, const CCRect& capInsets);
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame);
    static CCScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName);

    bool init() override;
    bool initWithSprite(CCSprite* sprite, const CCRect& capInsets);

    void setContentSize(const CCSize& size) override;
    virtual void setPreferredSize(const CCSize& size);
    virtual const CCSize& getPreferredSize() const { return m_preferredSize; }
    const CCSize& getOriginalSize() const { return m_originalSize; }
    virtual void setCapInsets(const CCRect& capInsets) { m_capInsets = capInsets; }
    const CCRect& getCapInsets() const { return m_capInsets; }
    // The stretched image, or null for an empty background.
    CCSprite* getSprite() const { return m_pSprite; }

    void setColor(const ccColor3B& color) override;
    const ccColor3B& getColor() override { return m_tColor; }
    const ccColor3B& getDisplayedColor() override { return m_tColor; }
    void setOpacity(GLubyte opacity) override;
    GLubyte getOpacity() override { return m_cOpacity; }
    GLubyte getDisplayedOpacity() override { return m_cOpacity; }
    void setOpacityModifyRGB(bool value) override { m_bOpacityModifyRGB = value; }
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

private:
    void layoutSprite();

    CCSprite* m_pSprite = nullptr;
    CCSize m_originalSize;
    CCSize m_preferredSize;
    CCRect m_capInsets;
    ccColor3B m_tColor = {255, 255, 255};
    GLubyte m_cOpacity = 255;
    bool m_bOpacityModifyRGB = false;
};

}  // namespace cocos2d
