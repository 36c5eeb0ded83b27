/*
 * Draws the text through the base label, then a line at y = 1 from x = 1 to the content width less
 * 2: 1 to 98 for a width of 100.
 */
#include "extensions/src/LQLabelTTF/LQUnderLineLabelTTF.h"

#include "extensions/src/LQLabelTTF/UnderLineDrawing.h"

LQUnderLineLabelTTF* LQUnderLineLabelTTF::create(const char* text, const char* fontName, float fontSize) {
    auto* label = new LQUnderLineLabelTTF();
    if (label->initWithString(text, fontName, fontSize)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

void LQUnderLineLabelTTF::draw() {
    CCLabelTTF::draw();
    drawUnderLine(this, m_fLineWidth, getColor(), cocos2d::CCPoint(1, 1),
                  cocos2d::CCPoint(getContentSize().width - 2, 1));
}
