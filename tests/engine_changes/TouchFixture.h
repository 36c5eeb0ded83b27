#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/runtime/engine/core/EngineFixture.h"

namespace cocos2d {
class CCScene;
class CCTouch;
class CCTouchDispatcher;
}  // namespace cocos2d

// A running scene and fingers put on the screen through the dispatcher's entries from the GL
// view, as a device's touches arrive. calls collects what recording nodes get.
class TouchFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static cocos2d::CCTouchDispatcher* dispatcher();
    // The running scene, drawn once (it runs from its first frame).
    cocos2d::CCScene* scene() const { return m_scene; }
    static void drawFrames(int frames);
    // Enough frames for the next touch-began to pass the debounce.
    static void drawFramesForTheNextTouch();

    // One phase for a set of fingers, each the engine touch of its id (made at its first use,
    // kept until the test ends).
    void began(const std::vector<int>& ids);
    void moved(const std::vector<int>& ids);
    void ended(const std::vector<int>& ids);
    void cancelled(const std::vector<int>& ids);
    // began, moved and ended of one finger.
    void tap(int id);
    cocos2d::CCTouch* touchOf(int id);

    std::vector<std::string> calls;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void deliver(Phase phase, const std::vector<int>& ids);

    cocos2d::CCScene* m_scene = nullptr;
    std::map<int, cocos2d::CCTouch*> m_touches;
};
