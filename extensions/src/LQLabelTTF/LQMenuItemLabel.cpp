/*
 * Creates an autoreleased menu item with no target or selector and, at each draw, adds a line from
 * the node's origin across its content width.
 */
#include "extensions/src/LQLabelTTF/LQMenuItemLabel.h"

#include "extensions/src/LQLabelTTF/UnderLineDrawing.h"

LQMenuItemLabel* LQMenuItemLabel::create(cocos2d::CCNode* label) {
    auto* item = new LQMenuItemLabel();
    if (label != nullptr && item->initWithLabel(label, nullptr, nullptr)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

void LQMenuItemLabel::draw() {
    CCMenuItemLabel::draw();
    drawUnderLine(this, m_fLineWidth, getColor(), cocos2d::CCPointZero,
                  cocos2d::CCPoint(getContentSize().width, 0));
}
