#pragma once

#include "CCLabelTTF.h"

// A TrueType label with a line of width 1 under it: the tappable runs of the rich-text label in
// TrueType mode. Scripts have no class for it.
class LQUnderLineLabelTTF : public cocos2d::CCLabelTTF {
public:
    // Null when the label can't be rendered.
    static LQUnderLineLabelTTF* create(const char* text, const char* fontName, float fontSize);

    void draw() override;

private:
    float m_fLineWidth = 1.0f;
};
