#pragma once

#include <string>
#include <vector>

#include "CCGeometry.h"
#include "CCScene.h"
#include "tests/runtime/engine/graphics/GraphicsFixture.h"

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d

// A running scene in a 480 × 320 window, frames on the manual clock, and the bitmap font the
// rich-text label uses written into the bundle: native size 28, line height 32, every letter and
// digit 14 wide except "i" and "l" (7) and "m" and "w" (22), space and "." 7.
class RichTextFixture : public GraphicsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void frame(double dt);
    void frames(int count, double dt);

    // The node's children in child order.
    static std::vector<cocos2d::CCNode*> childrenOf(cocos2d::CCNode* node);

    cocos2d::CCScene* scene = nullptr;
};
