#pragma once

#include <cfloat>
#include <string>

#include "CCProtocols.h"
#include "CCSprite.h"
#include "CCTextAlignment.h"

namespace cocos2d {
class CCRenderTexture;
}

// A TrueType text sprite with an outline drawn behind it (the text stamped twelve times around a
// circle into a render texture) and a change of text announced by blinking the old one.
//
// Sizes: the dimensions and the font size are kept in pixels (points × the content scale factor
// at creation); setFontSize stores its value as given. The text is always centred vertically.
class CCLabelTTFEx : public cocos2d::CCSprite, public cocos2d::CCLabelProtocol {
public:
    // The stroke size of a label that never had setStroke.
    static constexpr float kNoStrokeSize = FLT_MIN;
    // Tag of the running blink: a new blink replaces it.
    static constexpr int kBlinkActionTag = 0x4C42;

    CCLabelTTFEx();
    ~CCLabelTTFEx() override;

    // Null when the text can't be rendered. A null text or font name is empty.
    static CCLabelTTFEx* create(const char* text, const char* fontName, float fontSize);
    // vAlignment is not used: the text is centred vertically.
    static CCLabelTTFEx* create(const char* text, const char* fontName, float fontSize,
                                const cocos2d::CCSize& dimensions, cocos2d::CCTextAlignment hAlignment,
                                cocos2d::CCVerticalTextAlignment vAlignment);
    bool initWithString(const char* text, const char* fontName, float fontSize,
                        const cocos2d::CCSize& dimensions, cocos2d::CCTextAlignment hAlignment);

    // The same text changes nothing; another one drops the outline and renders anew.
    void setString(const char* text) override;
    const char* getString() override { return m_string.c_str(); }
    virtual cocos2d::CCLabelProtocol* convertToLabelProtocol() { return this; }

    // setString, then the outline again when one was ever set.
    void setStringWithStroke(const char* text);
    // The old text blinks 15 times in 1.5 s, then the new one shows in the colour the label had
    // when the blink started, at full opacity.
    void setStringAndBlink(const char* text);
    // The end of a blink.
    void setNewString();
    // The size is bounded so the outline's texture stays within the maximum texture size; an
    // outline that can't be made is left out (logged).
    void setStroke(float size, const cocos2d::ccColor3B& color);
    // Removes the outline and forgets it: setStringWithStroke draws none afterwards.
    void removeStroke();
    void setFontSize(float fontSize);
    float getFontSize() const { return m_fFontSize; }

    // Also fades the children to the opacity, and sets the outline's at once.
    void setOpacity(GLubyte opacity) override;

    float getStrokeSize() const { return m_fStrokeSize; }
    const cocos2d::ccColor3B& getStrokeColor() const { return m_strokeColor; }
    cocos2d::CCRenderTexture* getStrokeNode() const { return m_pStrokeNode; }
    const cocos2d::CCSize& getDimensions() const { return m_tDimensions; }
    bool isBlinking() const { return m_bBlinking; }

private:
    void removeStrokeNode();
    bool renderTexture();

    cocos2d::CCSize m_tDimensions;
    cocos2d::CCTextAlignment m_hAlignment = cocos2d::kCCTextAlignmentLeft;
    std::string m_pFontName;
    float m_fFontSize = 0.0f;
    std::string m_string;
    float m_fStrokeSize = kNoStrokeSize;
    cocos2d::ccColor3B m_strokeColor = {0, 0, 0};
    cocos2d::CCRenderTexture* m_pStrokeNode = nullptr;
    std::string m_pendingString;
    cocos2d::ccColor3B m_savedColor = {0, 0, 0};
    bool m_bBlinking = false;
};
