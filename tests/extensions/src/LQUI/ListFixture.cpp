/*
 * Runs a scene under the director with time taken from a manual clock, so a test decides when
 * frames happen. Touches made by finger are held here until TearDown; press, moveTo, lift and
 * cancel each send one phase of them to the dispatcher.
 */
#include "tests/extensions/src/LQUI/ListFixture.h"

#include "CCActionManager.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScene.h"
#include "CCTouch.h"

void ListFixture::SetUp() {
    GraphicsFixture::SetUp();
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(480, 320);
    cocos2d::CCDirector::sharedDirector()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    scene = cocos2d::CCScene::create();
    cocos2d::CCDirector::sharedDirector()->runWithScene(scene);
    // The director switches to the new scene in its main loop, so one frame is needed before a
    // test can work with a running scene.
    frame(0.0);
}

void ListFixture::TearDown() {
    for (cocos2d::CCTouch* touch : fingers_) {
        touch->release();
    }
    fingers_.clear();
    cocos2d::CCDirector::sharedDirector()->getActionManager()->removeAllActions();
    GraphicsFixture::TearDown();
}

void ListFixture::frame(double dt) {
    clock().advance(dt);
    cocos2d::CCDirector::sharedDirector()->mainLoop();
}

void ListFixture::runFor(double seconds, double dt) {
    // Adding 0.5 rounds to the nearest count, so 0.1 s at 0.05 gives two frames even if the
    // quotient falls just short.
    const int count = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < count; ++i) {
        frame(dt);
    }
}

cocos2d::CCTouch* ListFixture::finger(int id, cocos2d::CCPoint at) {
    cocos2d::CCTouch* touch = touchAt(id, at.x, at.y);
    touch->retain();
    fingers_.push_back(touch);
    return touch;
}

void ListFixture::press(cocos2d::CCTouch* touch) {
    dispatch(touch, cocos2d::CCTOUCHBEGAN);
}

void ListFixture::moveTo(cocos2d::CCTouch* touch, cocos2d::CCPoint to) {
    const float height = cocos2d::CCDirector::sharedDirector()->getWinSize().height;
    // GL points count y from the bottom, touch info from the top: y 110 becomes 320 - 110 = 210.
    touch->setTouchInfo(touch->getID(), to.x, height - to.y);
    dispatch(touch, cocos2d::CCTOUCHMOVED);
}

void ListFixture::lift(cocos2d::CCTouch* touch) {
    dispatch(touch, cocos2d::CCTOUCHENDED);
}

void ListFixture::cancel(cocos2d::CCTouch* touch) {
    dispatch(touch, cocos2d::CCTOUCHCANCELLED);
}
