/*
 * Runs the frame loop and the scene stack behind it. A repeating timer on the main run loop calls
 * mainLoop(), which draws one frame through drawScene() and then drains the autorelease pool.
 * Scene calls change the stack at once but merely note the next scene; setNextScene() does the
 * real switch inside a frame. The stack and m_pRunningScene hold separate references, while
 * m_pNextScene borrows the stack's. end() sets a flag in the same way, and the following
 * mainLoop() does the teardown in purgeDirector().
 */
#include "CCDirector.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "CCActionManager.h"
#include "CCCommon.h"
#include "CCEGLView.h"
#include "CCLayer.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CCTouchDispatcher.h"
#include "GLStateRecorder.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Trace.h"

namespace cocos2d {

namespace {

constexpr double kDefaultAnimationInterval = 1.0 / 60;
// A paused director keeps drawing, slowly, as the device's does.
constexpr double kPausedAnimationInterval = 1.0 / 4;

// The default projection shares its value with 3D, so it needs no case of its own and is traced as
// "3D". "Unknown" is reached by a value cast from outside the enum.
const char* projectionName(ccDirectorProjection projection) {
    switch (projection) {
        case kCCDirectorProjection2D:
            return "2D";
        case kCCDirectorProjection3D:
            return "3D";
        case kCCDirectorProjectionCustom:
            return "Custom";
    }
    return "Unknown";
}

// Frame times are differences between two readings, so m_dLastUpdate and the current time must
// both come from this clock.
double now() {
    return foundation::Clock::current().steadySeconds();
}

}  // namespace

CCDirector* CCDirector::sharedDirector() {
    // Never destroyed: engine objects that die during process exit may still ask for it.
    static CCDirector* const director = new CCDirector();
    return director;
}

CCDirector::CCDirector()
    : m_dLastUpdate(now()),
      m_pScheduler(new CCScheduler()),
      m_pTouchDispatcher(new CCTouchDispatcher()),
      m_pActionManager(new CCActionManager()) {}

// The purge comes first because it still uses the scheduler and the touch dispatcher, whose
// references are dropped at the end.
CCDirector::~CCDirector() {
    purgeDirector();
    setEdgeLayer(nullptr);
    setNotificationNode(nullptr);
    m_pActionManager->release();
    m_pTouchDispatcher->release();
    m_pScheduler->release();
}

void CCDirector::setOpenGLView(CCEGLView* pobOpenGLView) {
    foundation::Trace::record("Director.setOpenGLView");
    if (m_pobOpenGLView == pobOpenGLView) {
        return;
    }
    // A touch delegate that someone else has put on the old view since then is left in place.
    if (m_pobOpenGLView != nullptr && m_pobOpenGLView->getTouchDelegate() == m_pTouchDispatcher) {
        m_pobOpenGLView->setTouchDelegate(nullptr);
    }
    m_pobOpenGLView = pobOpenGLView;
    if (m_pobOpenGLView != nullptr) {
        m_pobOpenGLView->setTouchDelegate(m_pTouchDispatcher);
        m_pTouchDispatcher->setDispatchEvents(true);
    }
}

void CCDirector::setProjection(ccDirectorProjection kProjection) {
    foundation::Trace::record(std::string("Director.setProjection:") + projectionName(kProjection));
    m_eProjection = kProjection;
}

void CCDirector::setAnimationInterval(double dValue) {
    char line[64];
    // The prefix takes 30 characters and %g at most 13, so 64 bytes hold the line. It is recorded
    // before the value is checked, so a rejected interval is traced too.
    std::snprintf(line, sizeof line, "Director.setAnimationInterval:%g", dValue);
    foundation::Trace::record(line);
    changeAnimationInterval(dValue);
}

void CCDirector::changeAnimationInterval(double dValue) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(dValue > 0.0)) {
        CCLog("CCDirector: animation interval %g ignored, it must be positive", dValue);
        return;
    }
    m_dAnimationInterval = dValue;
    // While stopped, the interval is just stored and the next start picks it up. m_bInvalid begins
    // as false, so on a new director this call already starts the timer.
    if (!m_bInvalid) {
        restartDisplayLink();
    }
}

void CCDirector::startAnimation() {
    foundation::Trace::record("Director.startAnimation");
    m_bInvalid = false;
    // Keeps the time spent stopped out of the first frame's delta. startMainLoop() leaves this
    // flag as it was.
    m_bNextDeltaTimeZero = true;
    restartDisplayLink();
}

void CCDirector::startMainLoop() {
    m_bInvalid = false;
    restartDisplayLink();
}

void CCDirector::stopAnimation() {
    foundation::Trace::record("Director.stopAnimation");
    m_bInvalid = true;
    cancelDisplayLink();
}

bool CCDirector::isAnimating() const {
    return m_displayLink != 0 && foundation::RunLoop::main().isScheduled(m_displayLink);
}

// Cancelling first keeps a single timer alive; two would run mainLoop() twice per interval. The
// callback captures this, so the timer has to be cancelled before the director goes away, which
// purgeDirector() does.
void CCDirector::restartDisplayLink() {
    cancelDisplayLink();
    m_displayLink =
        foundation::RunLoop::main().addRepeatingTimer(m_dAnimationInterval, [this] { mainLoop(); });
}

void CCDirector::cancelDisplayLink() {
    if (m_displayLink != 0) {
        foundation::RunLoop::main().cancel(m_displayLink);
        m_displayLink = 0;
    }
}

void CCDirector::pause() {
    foundation::Trace::record("Director.pause");
    // A second pause must stop here: it would save 1/4 as the old interval, and resume() would
    // then stay at 4 frames a second instead of returning to, say, 1/60.
    if (m_bPaused) {
        return;
    }
    m_dOldAnimationInterval = m_dAnimationInterval;
    changeAnimationInterval(kPausedAnimationInterval);
    m_bPaused = true;
}

void CCDirector::resume() {
    foundation::Trace::record("Director.resume");
    if (!m_bPaused) {
        return;
    }
    changeAnimationInterval(m_dOldAnimationInterval);
    m_bPaused = false;
    m_bNextDeltaTimeZero = true;
}

void CCDirector::runWithScene(CCScene* pScene) {
    if (pScene == nullptr) {
        CCLog("CCDirector::runWithScene: the scene is null");
        return;
    }
    if (!m_scenesStack.empty()) {
        CCLog("CCDirector::runWithScene: a scene runs already; replacing it");
        replaceScene(pScene);
        return;
    }
    pushScene(pScene);
    startMainLoop();
}

void CCDirector::replaceScene(CCScene* pScene) {
    if (pScene == nullptr) {
        CCLog("CCDirector::replaceScene: the scene is null");
        return;
    }
    if (m_scenesStack.empty()) {
        runWithScene(pScene);
        return;
    }
    m_bSendCleanupToScene = true;
    // Retained before the old top is released, so replacing a scene with itself cannot destroy it.
    // The replaced scene, if it is running, lives on through m_pRunningScene's reference until the
    // switch.
    pScene->retain();
    m_scenesStack.back()->release();
    m_scenesStack.back() = pScene;
    m_pNextScene = pScene;
}

void CCDirector::pushScene(CCScene* pScene) {
    if (pScene == nullptr) {
        CCLog("CCDirector::pushScene: the scene is null");
        return;
    }
    // The scene being covered stays on the stack and will come back, so it must keep its schedules
    // and actions.
    m_bSendCleanupToScene = false;
    pScene->retain();
    m_scenesStack.push_back(pScene);
    m_pNextScene = pScene;
}

void CCDirector::popScene() {
    if (m_scenesStack.empty()) {
        return;
    }
    CCScene* popped = m_scenesStack.back();
    m_scenesStack.pop_back();
    if (m_scenesStack.empty()) {
        // The running scene leaves with the director; until then the stack holds nothing.
        m_pNextScene = nullptr;
        // m_pNextScene had to be cleared before this: it holds no reference, and a scene that was
        // pushed but never shown may die here.
        popped->release();
        end();
        return;
    }
    m_bSendCleanupToScene = true;
    m_pNextScene = m_scenesStack.back();
    popped->release();
}

void CCDirector::end() {
    foundation::Trace::record("Director.end");
    m_bPurgeDirectorInNextLoop = true;
}

CCSize CCDirector::getWinSize() const {
    return m_pobOpenGLView != nullptr ? m_pobOpenGLView->getDesignResolutionSize() : CCSizeZero;
}

CCSize CCDirector::getWinSizeInPixels() const {
    return getWinSize() * m_fContentScaleFactor;
}

CCSize CCDirector::getVisibleSize() const {
    return m_pobOpenGLView != nullptr ? m_pobOpenGLView->getVisibleSize() : getWinSize();
}

CCPoint CCDirector::getVisibleOrigin() const {
    return m_pobOpenGLView != nullptr ? m_pobOpenGLView->getVisibleOrigin() : CCPointZero;
}

// Flips y within the design height: with a height of 320, y = 20 becomes 300. The flip is its own
// inverse, so convertToUI() uses the same formula.
CCPoint CCDirector::convertToGL(const CCPoint& obPoint) const {
    return CCPoint(obPoint.x, getWinSize().height - obPoint.y);
}

CCPoint CCDirector::convertToUI(const CCPoint& obPoint) const {
    return CCPoint(obPoint.x, getWinSize().height - obPoint.y);
}

void CCDirector::mainLoop() {
    // Tested before m_bInvalid, so a requested end is still carried out when the animation has
    // been stopped and mainLoop() is called.
    if (m_bPurgeDirectorInNextLoop) {
        m_bPurgeDirectorInNextLoop = false;
        purgeDirector();
        return;
    }
    if (m_bInvalid) {
        return;
    }
    drawScene();
    // Objects autoreleased during the frame stay alive until it has been drawn.
    CCPoolManager::sharedPoolManager()->pop();
}

void CCDirector::drawScene() {
    // The device's screen shows one frame at a time; its recorder keeps the frame being drawn.
    GLStateRecorder::shared().beginFrame();
    // Measured even while paused, so m_dLastUpdate keeps up with the clock.
    calculateDeltaTime();
    if (!m_bPaused) {
        m_pScheduler->update(m_fDeltaTime);
    }
    // Coming after the scheduler's update, a scene change made by a scheduled callback shows in
    // this same frame, and no scene is swapped out in the middle of its visit.
    if (m_pNextScene != nullptr) {
        setNextScene();
    }
    if (m_pEdgeLayer != nullptr) {
        visitEdgeLayer();
    }
    if (m_pRunningScene != nullptr) {
        m_pRunningScene->visit();
    }
    if (m_pNotificationNode != nullptr) {
        m_pNotificationNode->visit();
    }
    ++m_uTotalFrames;
    if (m_pobOpenGLView != nullptr) {
        m_pobOpenGLView->swapBuffers();
    }
}

void CCDirector::setEdgeLayer(CCLayer* pEdgeLayer) {
    if (pEdgeLayer == m_pEdgeLayer) {
        return;
    }
    // Retaining the new layer before releasing the old one protects a new layer that the old one
    // keeps alive.
    if (pEdgeLayer != nullptr) {
        pEdgeLayer->retain();
    }
    if (m_pEdgeLayer != nullptr) {
        m_pEdgeLayer->release();
    }
    m_pEdgeLayer = pEdgeLayer;
}

void CCDirector::setNotificationNode(CCNode* node) {
    if (node == m_pNotificationNode) {
        return;
    }
    if (node != nullptr) {
        node->retain();
    }
    if (m_pNotificationNode != nullptr) {
        m_pNotificationNode->release();
    }
    m_pNotificationNode = node;
}

void CCDirector::visitEdgeLayer() {
    const CCSize edgeSize = m_pEdgeLayer->getContentSize();
    // A layer without an area cannot be stretched over the frame (the scales would divide by 0).
    if (m_pobOpenGLView == nullptr || !(edgeSize.width > 0.0f) || !(edgeSize.height > 0.0f)) {
        return;
    }
    const CCSize designSize = m_pobOpenGLView->getDesignResolutionSize();
    // The game's policy is show-all; a view with another policy gets its own back.
    const ResolutionPolicy policy = m_pobOpenGLView->getResolutionPolicy() == kResolutionUnKnown
                                        ? kResolutionShowAll
                                        : m_pobOpenGLView->getResolutionPolicy();
    // Exact fit maps the layer's own size onto the whole frame, stretching each axis separately.
    // Until the design size is restored below, getWinSize() reports the layer's size, so the
    // restore must precede the running scene's visit.
    m_pobOpenGLView->setDesignResolutionSize(edgeSize.width, edgeSize.height, kResolutionExactFit);
    m_pEdgeLayer->visit();
    m_pobOpenGLView->setDesignResolutionSize(designSize.width, designSize.height, policy);
}

void CCDirector::calculateDeltaTime() {
    const double current = now();
    if (m_bNextDeltaTimeZero) {
        m_fDeltaTime = 0.0f;
        m_bNextDeltaTimeZero = false;
    } else {
        // A clock that steps back gives 0, never a negative delta. There is no upper limit:
        // readings of 10.0 and 12.5 reach the scheduler as a single step of 2.5 seconds.
        m_fDeltaTime = static_cast<float>(std::max(0.0, current - m_dLastUpdate));
    }
    m_dLastUpdate = current;
}

void CCDirector::setNextScene() {
    CCScene* leaving = m_pRunningScene;
    CCScene* entering = m_pNextScene;
    // Cleared before any handler runs, so a scene change requested by onExit() or onEnter() is
    // kept for the next frame and not wiped out here.
    m_pNextScene = nullptr;
    // This is m_pRunningScene's own reference, taken before the leaving scene is released because
    // both may be the same object.
    entering->retain();
    m_pRunningScene = entering;
    if (leaving != nullptr) {
        leaving->onExitTransitionDidStart();
        leaving->onExit();
        // The scene itself gets the cleanup too, or what it scheduled would outlive it.
        if (m_bSendCleanupToScene) {
            leaving->cleanup();
        }
        leaving->release();
    }
    // A handler of the leaving scene may have switched scenes again: that waits for the next frame.
    if (m_pRunningScene == entering) {
        entering->onEnter();
        entering->onEnterTransitionDidFinish();
    }
}

void CCDirector::purgeDirector() {
    cancelDisplayLink();
    m_bInvalid = true;
    m_pScheduler->unscheduleAll();
    m_pTouchDispatcher->removeAllDelegates();
    CCScene* running = m_pRunningScene;
    // Both pointers are cleared before the exit handlers run, so those handlers find no running
    // scene; the local pointer keeps the reference to release.
    m_pRunningScene = nullptr;
    m_pNextScene = nullptr;
    if (running != nullptr) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        running->release();
    }
    std::vector<CCScene*> stack;
    // The scenes are released from a local list, so a destructor that touches the scene stack
    // cannot disturb the loop.
    stack.swap(m_scenesStack);
    for (CCScene* scene : stack) {
        scene->release();
    }
    CCPoolManager::sharedPoolManager()->pop();
    if (m_pobOpenGLView != nullptr && m_pobOpenGLView->getTouchDelegate() == m_pTouchDispatcher) {
        m_pobOpenGLView->setTouchDelegate(nullptr);
    }
    m_pobOpenGLView = nullptr;
}

void CCDirector::resetForTesting() {
    purgeDirector();
    setEdgeLayer(nullptr);
    setNotificationNode(nullptr);
    // Running actions hold their targets; a fresh director starts with none.
    m_pActionManager->removeAllActions();
    // Repeated after the purge to drop whatever exit handlers scheduled while it ran.
    m_pScheduler->unscheduleAll();
    m_pScheduler->setTimeScale(1.0f);
    m_pTouchDispatcher->resetForTesting();
    m_eProjection = kCCDirectorProjectionDefault;
    m_dAnimationInterval = kDefaultAnimationInterval;
    m_dOldAnimationInterval = kDefaultAnimationInterval;
    // The purge left this true. Clearing it lets the next setAnimationInterval() start the timer
    // again, as on a new director.
    m_bInvalid = false;
    m_bPaused = false;
    m_bPurgeDirectorInNextLoop = false;
    m_bSendCleanupToScene = false;
    m_fContentScaleFactor = 1.0f;
    m_fDeltaTime = 0.0f;
    m_dLastUpdate = now();
    m_bNextDeltaTimeZero = false;
    m_uTotalFrames = 0;
}

}  // namespace cocos2d
