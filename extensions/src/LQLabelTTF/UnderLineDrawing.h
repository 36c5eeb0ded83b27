#pragma once

#include "CCGeometry.h"
#include "ccTypes.h"

namespace cocos2d {
class CCNode;
}

// The line under an underlined label or menu item: in the node's own space (so it follows its
// position, scale and rotation), in the node's colour at full alpha. The GL line width goes back
// to 1 afterwards, so the primitives drawn later do not inherit this one.
void drawUnderLine(const cocos2d::CCNode* node, float lineWidth, const cocos2d::ccColor3B& color,
                   const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);
