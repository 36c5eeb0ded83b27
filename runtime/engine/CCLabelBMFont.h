#pragma once

#include <string>
#include <vector>

#include "CCProtocols.h"
#include "CCSpriteBatchNode.h"
#include "CCTextAlignment.h"

namespace cocos2d {

class CCBMFontConfiguration;

inline constexpr float kCCLabelAutomaticWidth = -1.0f;

// A text drawn with a bitmap font: one sprite a character (child tag = the character's index in
// the shown text), placed by the font's offsets and advances. The content size is the widest
// line's sum of advances plus kerning, by lines × the font's line height (pixels over the
// content scale factor); characters the font lacks, and bytes that are not UTF-8, add nothing.
//
// With a width above 0, lines break at white space (space, tab, ideographic space) before a word
// that would pass the width, and the breaking space is dropped. A word wider than the width stays
// whole on a line of its own, so text without spaces (Chinese) keeps one line; only
// setLineBreakWithoutSpace(true) breaks lines between any two characters. Lines are then aligned
// within the widest line.
class CCLabelBMFont : public CCSpriteBatchNode, public CCLabelProtocol, public CCRGBAProtocol {
public:
    CCLabelBMFont();
    ~CCLabelBMFont() override;

    static CCLabelBMFont* create();
    // Null when the font file can't be read.
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width = kCCLabelAutomaticWidth,
                                 CCTextAlignment alignment = kCCTextAlignmentLeft,
                                 CCPoint imageOffset = CCPointZero);
    bool init() override;
    bool initWithString(const char* str, const char* fntFile, float width = kCCLabelAutomaticWidth,
                        CCTextAlignment alignment = kCCTextAlignmentLeft, CCPoint imageOffset = CCPointZero);

    // CCLabelProtocol; a null text is empty.
    void setString(const char* newString) override;
    const char* getString() override { return m_sInitialString.c_str(); }
    void setCString(const char* label) { setString(label); }
    void setAlignment(CCTextAlignment alignment);
    void setWidth(float width);
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    const char* getFntFile() const { return m_sFntFile.c_str(); }
    CCBMFontConfiguration* getConfiguration() const { return m_pConfiguration; }
    // The text as laid out, with the line breaks the width made.
    const std::string& getDisplayedString() const { return m_sDisplayedString; }

    // CCRGBAProtocol: the colour and opacity go to every character.
    void setColor(const ccColor3B& color) override;
    const ccColor3B& getColor() override { return m_tColor; }
    const ccColor3B& getDisplayedColor() override { return m_tColor; }
    void setOpacity(GLubyte opacity) override;
    GLubyte getOpacity() override { return m_cOpacity; }
    GLubyte getDisplayedOpacity() override { return m_cOpacity; }
    void setOpacityModifyRGB(bool isOpacityModifyRGB) override;
    bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }

protected:
    void updateLabel();
    void createFontChars();
    std::string wrapped(const std::string& text) const;
    float advanceOf(const std::vector<unsigned int>& codePoints) const;

    CCBMFontConfiguration* m_pConfiguration = nullptr;
    std::string m_sFntFile;
    std::string m_sInitialString;
    std::string m_sDisplayedString;
    CCTextAlignment m_pAlignment = kCCTextAlignmentLeft;
    float m_fWidth = kCCLabelAutomaticWidth;
    bool m_bLineBreakWithoutSpaces = false;
    CCPoint m_tImageOffset;
    ccColor3B m_tColor = {255, 255, 255};
    GLubyte m_cOpacity = 255;
    bool m_bIsOpacityModifyRGB = false;
};

}  // namespace cocos2d
