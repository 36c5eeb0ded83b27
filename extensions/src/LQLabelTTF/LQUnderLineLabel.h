#pragma once

#include "CCLabelBMFont.h"

// A bitmap-font label with a line under it: the tappable runs of the rich-text label in bitmap
// mode, and a script class of its own.
class LQUnderLineLabel : public cocos2d::CCLabelBMFont {
public:
    // width is the bitmap label's own: 0 keeps one line, a positive width breaks lines at it.
    // Null when the font file is null or can't be read.
    static LQUnderLineLabel* create(const char* text, const char* fntFile, float width);

    // 0 or less draws no line.
    void setLineWidth(float lineWidth) { m_fLineWidth = lineWidth; }
    float getLineWidth() const { return m_fLineWidth; }

    void draw() override;

private:
    float m_fLineWidth = 1.0f;
};
