#include "extensions/src/LQLabelTTF/LQUnderLineLabel.h"

#include "extensions/src/LQLabelTTF/UnderLineDrawing.h"

LQUnderLineLabel* LQUnderLineLabel::create(const char* text, const char* fntFile, float width) {
    // Without a font file the bitmap label would have no font to lay its text out with.
    if (fntFile == nullptr) {
        return nullptr;
    }
    auto* label = new LQUnderLineLabel();
    if (label->initWithString(text, fntFile, width, cocos2d::kCCTextAlignmentLeft, cocos2d::CCPointZero)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

void LQUnderLineLabel::draw() {
    CCLabelBMFont::draw();
    drawUnderLine(this, m_fLineWidth, getColor(), cocos2d::CCPoint(1, 1),
                  cocos2d::CCPoint(getContentSize().width - 2, 1));
}
