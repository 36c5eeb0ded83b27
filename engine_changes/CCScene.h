#pragma once

#include "CCNode.h"

namespace cocos2d {

// The root of a node tree that the director runs. Its content size is the window size, and its
// bottom left corner sits at the window's.
class CCScene : public CCNode {
public:
    CCScene();
    ~CCScene() override;

    static CCScene* create();
    bool init() override;
};

}  // namespace cocos2d
