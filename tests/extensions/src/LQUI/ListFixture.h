#pragma once

#include <vector>

#include "CCGeometry.h"
#include "tests/runtime/engine/graphics/GraphicsFixture.h"

namespace cocos2d {
class CCScene;
class CCTouch;
}  // namespace cocos2d

// A running scene in a 480 × 320 window, frames on the manual clock, and one finger at a time
// (or two) moved through the director's dispatcher in GL points.
class ListFixture : public GraphicsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void frame(double dt);
    // Runs frames of dt until seconds have passed.
    void runFor(double seconds, double dt = 1.0 / 60);

    // A finger kept alive across frames (the pool would free an unheld touch).
    cocos2d::CCTouch* finger(int id, cocos2d::CCPoint at);
    void press(cocos2d::CCTouch* touch);
    void moveTo(cocos2d::CCTouch* touch, cocos2d::CCPoint to);
    void lift(cocos2d::CCTouch* touch);
    void cancel(cocos2d::CCTouch* touch);

    cocos2d::CCScene* scene = nullptr;

private:
    std::vector<cocos2d::CCTouch*> fingers_;
};
