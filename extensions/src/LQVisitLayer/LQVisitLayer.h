#pragma once

#include "CCLayerColor.h"

// A colour layer that draws itself and its children clipped to its own rectangle: its position in
// the world and its content size (its own scale and anchor are not applied).
//
// Inside another clip (an enclosing LQVisitLayer, a scroll view) it clips to the intersection of
// both and gives the enclosing clip back when it is done, so what the outer one draws afterwards
// stays clipped.
class LQVisitLayer : public cocos2d::CCLayerColor {
public:
    // The width and height are truncated to whole points. Null when the colour layer is refused.
    static LQVisitLayer* create(const cocos2d::ccColor4B& color, float width, float height);

    void visit() override;
};
