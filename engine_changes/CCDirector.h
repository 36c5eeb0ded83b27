#pragma once

#include <vector>

#include "CCGeometry.h"
#include "CCObject.h"
#include "runtime/foundation/RunLoop.h"

namespace cocos2d {

class CCActionManager;
class CCEGLView;
class CCLayer;
class CCNode;
class CCScene;
class CCScheduler;
class CCTouchDispatcher;

enum ccDirectorProjection {
    kCCDirectorProjection2D,
    kCCDirectorProjection3D,
    kCCDirectorProjectionCustom,
    kCCDirectorProjectionDefault = kCCDirectorProjection3D,
};

// The director: the running scene, the frame loop and the engine's shared services.
//
// The display link is a repeating timer of foundation::RunLoop::main() at the animation interval
// that calls mainLoop(). It runs from the first setAnimationInterval (or startAnimation) until
// stopAnimation; setAnimationInterval while it runs restarts it at the new interval.
//
// A frame (mainLoop) draws the scene and then drains the autorelease pool. Drawing takes the time
// since the last frame from foundation::Clock, updates the scheduler unless the director is
// paused, switches to the next scene when one is waiting, visits the running scene once and
// counts the frame. A paused director still draws, at 4 frames a second: pause() raises the
// animation interval to 1/4 s and resume() puts the previous interval back.
//
// Scene changes (runWithScene, replaceScene, pushScene, popScene) take effect at the start of the
// next frame's drawing.
//
// Trace lines (foundation::Trace), one per call from outside: "Director.setOpenGLView",
// "Director.setProjection:2D" (or 3D, Custom), "Director.setAnimationInterval:<seconds, %g>"
// ("Director.setAnimationInterval:0.0166667" for 1/60), "Director.startAnimation",
// "Director.stopAnimation", "Director.pause", "Director.resume", "Director.end". Restarts of the
// display link made by the director itself (pause, resume, runWithScene, the application's run)
// record nothing.
class CCDirector : public CCObject {
public:
    static CCDirector* sharedDirector();

    // Not owned: the GL view is the process's shared one. The view delivers its touches to the
    // director's touch dispatcher.
    void setOpenGLView(CCEGLView* pobOpenGLView);
    CCEGLView* getOpenGLView() const { return m_pobOpenGLView; }

    void setProjection(ccDirectorProjection kProjection);
    ccDirectorProjection getProjection() const { return m_eProjection; }

    double getAnimationInterval() const { return m_dAnimationInterval; }
    void setAnimationInterval(double dValue);
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;
    // Starts the display link without a trace line of its own (the application's run()).
    void startMainLoop();

    void pause();
    void resume();
    bool isPaused() const { return m_bPaused; }

    CCScene* getRunningScene() const { return m_pRunningScene; }
    // A director already running a scene replaces it (logged).
    void runWithScene(CCScene* pScene);
    // Without a scene to replace, the scene is run.
    void replaceScene(CCScene* pScene);
    void pushScene(CCScene* pScene);
    // Popping the last scene ends the director.
    void popScene();
    bool isSendCleanupToScene() const { return m_bSendCleanupToScene; }
    // Stops everything at the next frame: the running scene leaves, every schedule and touch
    // registration is dropped and the display link stops.
    void end();

    // The window in design points: the GL view's design resolution (its frame size when none was
    // set); zero without a GL view.
    CCSize getWinSize() const;
    CCSize getWinSizeInPixels() const;
    CCSize getVisibleSize() const;
    CCPoint getVisibleOrigin() const;
    // View space (origin top left) to GL space (origin bottom left), and back.
    CCPoint convertToGL(const CCPoint& obPoint) const;
    CCPoint convertToUI(const CCPoint& obPoint) const;
    float getContentScaleFactor() const { return m_fContentScaleFactor; }
    void setContentScaleFactor(float scaleFactor) { m_fContentScaleFactor = scaleFactor; }

    // One frame: drawScene(), then the autorelease pool is drained. Nothing happens while the
    // animation is stopped.
    void mainLoop();
    void drawScene();
    float getDeltaTime() const { return m_fDeltaTime; }
    // The edge layer fills the bars a show-all screen leaves: drawn every frame before the
    // running scene, its content size stretched over the whole frame. It is only drawn (no
    // enter, exit, touches or schedules from the director). Retained while set; null removes it.
    virtual CCLayer* getEdgeLayer() const { return m_pEdgeLayer; }
    virtual void setEdgeLayer(CCLayer* pEdgeLayer);
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    // Drawn after the running scene every frame, whatever scene runs. Retained while set. The
    // director only draws it: entering and exiting it is the caller's.
    CCNode* getNotificationNode() const { return m_pNotificationNode; }
    void setNotificationNode(CCNode* node);
    // The next frame's delta time is 0 (after a pause the time away is not played back).
    void setNextDeltaTimeZero(bool bNextDeltaTimeZero) { m_bNextDeltaTimeZero = bNextDeltaTimeZero; }

    CCScheduler* getScheduler() const { return m_pScheduler; }
    CCTouchDispatcher* getTouchDispatcher() const { return m_pTouchDispatcher; }
    CCActionManager* getActionManager() const { return m_pActionManager; }

    // A fresh director: no scenes, no edge layer or notification node, nothing scheduled or
    // registered, no GL view, display link stopped, interval 1/60, default projection, frame
    // count 0. The scheduler, dispatcher and
    // action manager objects stay the same.
    void resetForTesting();

private:
    CCDirector();
    ~CCDirector() override;

    void setNextScene();
    void purgeDirector();
    void restartDisplayLink();
    void cancelDisplayLink();
    void changeAnimationInterval(double dValue);
    void calculateDeltaTime();
    void visitEdgeLayer();

    CCEGLView* m_pobOpenGLView = nullptr;
    ccDirectorProjection m_eProjection = kCCDirectorProjectionDefault;
    double m_dAnimationInterval = 1.0 / 60;
    double m_dOldAnimationInterval = 1.0 / 60;
    // The animation was stopped: frames draw nothing until it starts again.
    bool m_bInvalid = false;
    foundation::TimerId m_displayLink = 0;
    bool m_bPaused = false;
    bool m_bPurgeDirectorInNextLoop = false;

    CCScene* m_pRunningScene = nullptr;
    CCScene* m_pNextScene = nullptr;
    std::vector<CCScene*> m_scenesStack;
    bool m_bSendCleanupToScene = false;

    float m_fContentScaleFactor = 1.0f;
    float m_fDeltaTime = 0.0f;
    double m_dLastUpdate = 0.0;
    bool m_bNextDeltaTimeZero = false;
    unsigned int m_uTotalFrames = 0;
    CCLayer* m_pEdgeLayer = nullptr;
    CCNode* m_pNotificationNode = nullptr;

    CCScheduler* m_pScheduler;
    CCTouchDispatcher* m_pTouchDispatcher;
    CCActionManager* m_pActionManager;
};

}  // namespace cocos2d
