/*
 * Drives the shared director through scene switches, pausing, stopping and window sizes, and
 * checks frame counts, visits and script events. A frame comes either from advancing the main run
 * loop, which fires the display link once per animation interval, or from a direct mainLoop()
 * call. A scene request takes effect in the next frame, so the tests run a frame between asking
 * for a scene and checking it. Where the order of events matters, a RecordingScriptEngine is
 * installed on the fixture's lines before the first scene runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "GLStateRecorder.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Trace.h"
#include "tests/runtime/engine/core/EngineFixture.h"
#include "tests/runtime/engine/core/RecordingScriptEngine.h"

namespace {

using cocos2d::CCDirector;
using cocos2d::CCScene;

// Counts the scheduler updates it gets.
class UpdateCounter : public cocos2d::CCObject {
public:
    void update(float dt) override {
        ++updates;
        lastDelta = dt;
    }
    int updates = 0;
    float lastDelta = 0;
};

// Draws one GL draw call a frame.
class DrawingNode : public cocos2d::CCNode {
public:
    void draw() override { glDrawArrays(GL_TRIANGLES, 0, 0); }
};

class DirectorTest : public EngineFixture {
protected:
    CCDirector* director() { return CCDirector::sharedDirector(); }
    // Moves time by frames * interval, so the default counts frames only while the director's
    // interval is 1/60 s too: 10 frames are 1/6 s of run loop time.
    static void advanceFrames(int frames, double interval = 1.0 / 60) {
        foundation::RunLoop::main().advanceBy(frames * interval);
    }
    // One number serves as tag and script handler, so the log shows a scene as node:1:enter while
    // it lives and as removeHandler:1 when it is freed. The scene is autoreleased: hand it to the
    // director before a frame ends.
    CCScene* makeScene(int tag) {
        CCScene* scene = CCScene::create();
        scene->setTag(tag);
        scene->registerScriptHandler(cocos2d::ScriptHandler(tag));
        return scene;
    }
    std::vector<std::string> lines;
};

TEST_F(DirectorTest, StartUpSettingsAreTracedAndTheDisplayLinkDrawsTheRunningSceneOncePerFrame) {
    director()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    director()->setProjection(cocos2d::kCCDirectorProjection2D);
    director()->setAnimationInterval(1.0 / 60);
    // The whole trace is compared, so an extra or reordered call fails too. 0.0166667 is 1/60 with
    // six significant digits.
    EXPECT_EQ(foundation::Trace::entries(),
              (std::vector<std::string>{"Director.setOpenGLView", "Director.setProjection:2D",
                                        "Director.setAnimationInterval:0.0166667"}));
    EXPECT_TRUE(director()->isAnimating()) << "the display link runs from the first interval set";

    CCScene* scene = CCScene::create();
    director()->runWithScene(scene);
    EXPECT_EQ(director()->getRunningScene(), nullptr) << "the scene switch waits for the next frame";
    advanceFrames(10);
    EXPECT_EQ(director()->getRunningScene(), scene);
    // The first of the ten frames already switches to the scene and draws it, which is why visits
    // and frames are both 10.
    EXPECT_EQ(director()->getTotalFrames(), 10u);
    EXPECT_EQ(scene->getVisitCount(), 10u);
    EXPECT_TRUE(scene->isRunning());
}

TEST_F(DirectorTest, TheGLRecorderKeepsTheDrawsOfTheLastFrameOnly) {
    CCScene* scene = CCScene::create();
    DrawingNode* node = new DrawingNode();
    scene->addChild(node);
    // The scene holds its own reference from addChild, so dropping the one from new leaves the
    // scene as the owner.
    node->release();
    director()->runWithScene(scene);
    director()->mainLoop();
    director()->mainLoop();
    director()->mainLoop();
    // Three frames made three draws; a list that was not emptied between frames would hold 3.
    EXPECT_EQ(cocos2d::GLStateRecorder::shared().drawList().size(), 1u);
}

TEST_F(DirectorTest, APausedDirectorKeepsDrawingSlowlyWithoutUpdatingTheScheduler) {
    UpdateCounter counter;
    // The scheduler works with the address of a local object, so unscheduleAll at the end has to
    // run before counter goes out of scope.
    director()->getScheduler()->scheduleUpdateForTarget(&counter, 0, false);
    director()->setAnimationInterval(1.0 / 60);
    CCScene* scene = CCScene::create();
    director()->runWithScene(scene);
    advanceFrames(6);
    const int updatesBeforePause = counter.updates;
    EXPECT_EQ(updatesBeforePause, 6);

    director()->pause();
    EXPECT_TRUE(director()->isPaused());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 0.25);
    // At 0.25 s an interval, one second gives 4 frames: visits go from 6 to 10 while updates stay
    // at 6.
    foundation::RunLoop::main().advanceBy(1.0);
    EXPECT_EQ(counter.updates, updatesBeforePause);
    EXPECT_EQ(scene->getVisitCount(), 6u + 4u) << "four frames a second while paused";

    director()->resume();
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    advanceFrames(3);
    EXPECT_EQ(counter.updates, updatesBeforePause + 3);
    EXPECT_LT(counter.lastDelta, 0.02f) << "the paused time is not played back";
    director()->getScheduler()->unscheduleAll();
}

TEST_F(DirectorTest, StoppedAnimationDrawsNothingUntilItStartsAgain) {
    director()->setAnimationInterval(1.0 / 60);
    director()->runWithScene(CCScene::create());
    advanceFrames(2);
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    foundation::RunLoop::main().advanceBy(1.0);
    // Neither the display link nor a direct call makes a frame while stopped, so the count stays
    // at 2.
    director()->mainLoop();
    EXPECT_EQ(director()->getTotalFrames(), 2u);

    director()->startAnimation();
    advanceFrames(5);
    EXPECT_EQ(director()->getTotalFrames(), 7u);
    // The prefix takes in stop and start but leaves out Director.setAnimationInterval, called at
    // the top.
    EXPECT_EQ(foundation::Trace::entriesWithPrefix("Director.st"),
              (std::vector<std::string>{"Director.stopAnimation", "Director.startAnimation"}));
}

TEST_F(DirectorTest, ReplacingAScenePutsTheOldOneThroughExitAndCleanupAtTheNextFrame) {
    RecordingScriptEngine::install(lines);
    director()->runWithScene(makeScene(1));
    director()->mainLoop();
    // Scene 1 has outlived the pool of its first frame, so the switch itself frees it:
    // removeHandler:1 comes before node:2:enter.
    director()->replaceScene(makeScene(2));
    EXPECT_EQ(director()->getRunningScene()->getTag(), 1);
    director()->mainLoop();
    EXPECT_EQ(director()->getRunningScene()->getTag(), 2);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"node:1:enter", "node:1:enterTransitionFinish",
                                        "node:1:exitTransitionStart", "node:1:exit", "node:1:cleanup",
                                        "removeHandler:1", "node:2:enter", "node:2:enterTransitionFinish"}))
        << "the old scene dies with the frame's pool";
}

TEST_F(DirectorTest, PushedScenesComeBackAndPoppingTheLastEndsTheDirector) {
    RecordingScriptEngine::install(lines);
    director()->runWithScene(makeScene(1));
    director()->mainLoop();
    director()->pushScene(makeScene(2));
    director()->mainLoop();
    director()->popScene();
    director()->mainLoop();
    EXPECT_EQ(director()->getRunningScene()->getTag(), 1);
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "node:1:enter", "node:1:enterTransitionFinish", "node:1:exitTransitionStart", "node:1:exit",
                  "node:2:enter", "node:2:enterTransitionFinish", "node:2:exitTransitionStart", "node:2:exit",
                  "node:2:cleanup", "removeHandler:2", "node:1:enter", "node:1:enterTransitionFinish"}))
        << "a pushed-over scene only exits; a popped one is cleaned up";

    // Starting the log afresh shows the last pop alone: scene 1 now gets the cleanup and handler
    // removal that being pushed over spared it.
    lines.clear();
    director()->popScene();
    director()->mainLoop();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(lines, (std::vector<std::string>{"node:1:exitTransitionStart", "node:1:exit", "node:1:cleanup",
                                               "removeHandler:1"}));
}

TEST_F(DirectorTest, WindowSizeIsTheDesignSizeOrTheFrameSize) {
    EXPECT_EQ(director()->getWinSize(), cocos2d::CCSizeZero) << "no GL view yet";
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    view->setFrameSize(1136, 640);
    director()->setOpenGLView(view);
    EXPECT_EQ(director()->getWinSize(), cocos2d::CCSizeMake(1136, 640));
    // Show-all scales by the smaller of 1136/960 and 640/640, here 1, so the whole 960 x 640
    // design area is visible.
    view->setDesignResolutionSize(960, 640, cocos2d::kResolutionShowAll);
    EXPECT_EQ(director()->getWinSize(), cocos2d::CCSizeMake(960, 640));
    EXPECT_EQ(director()->getVisibleSize(), cocos2d::CCSizeMake(960, 640));
    // Screen y runs down and GL y runs up: 640 - 40 = 600, with x unchanged.
    EXPECT_EQ(director()->convertToGL(cocos2d::CCPoint(10, 40)), cocos2d::CCPoint(10, 600));
}

}  // namespace
