/*
 * Strokes one line with the node's draw setup; a width of 0, below 0 or NaN returns before any GL
 * state is touched.
 */
#include "extensions/src/LQLabelTTF/UnderLineDrawing.h"

#include "CCDrawSetup.h"
#include "CCDrawingPrimitives.h"
#include "CCGL.h"
#include "CCNode.h"

void drawUnderLine(const cocos2d::CCNode* node, float lineWidth, const cocos2d::ccColor3B& color,
                   const cocos2d::CCPoint& from, const cocos2d::CCPoint& to) {
    if (!(lineWidth > 0.0f)) {
        return;
    }
    cocos2d::ccDrawSetupForNode(node, nullptr);
    glLineWidth(lineWidth);
    cocos2d::ccDrawColor4B(color.r, color.g, color.b, 255);
    cocos2d::ccDrawLine(from, to);
    glLineWidth(1.0f);
}
