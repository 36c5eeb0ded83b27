/*
 * Puts fingers on a running scene for the tests built on this fixture. Each phase method gathers
 * the touch objects of its ids into a set and hands it to the dispatcher's matching entry, so the
 * dispatcher's own checks on arriving touches apply. The touch objects stay in a map between
 * calls, which makes a finger the same object from began to ended.
 */
#include "tests/engine_changes/TouchFixture.h"

#include "CCDirector.h"
#include "CCScene.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"

void TouchFixture::SetUp() {
    EngineFixture::SetUp();
    m_scene = cocos2d::CCScene::create();
    cocos2d::CCDirector::sharedDirector()->runWithScene(m_scene);
    // This frame counts for the scene, so a test starts with one frame already drawn.
    drawFrames(1);
}

void TouchFixture::TearDown() {
    // The map owns the reference each touch was created with. It is given back here, before the
    // engine goes down.
    for (auto& [id, touch] : m_touches) {
        touch->release();
    }
    m_touches.clear();
    EngineFixture::TearDown();
}

cocos2d::CCTouchDispatcher* TouchFixture::dispatcher() {
    return cocos2d::CCDirector::sharedDirector()->getTouchDispatcher();
}

void TouchFixture::drawFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        cocos2d::CCDirector::sharedDirector()->drawScene();
    }
}

void TouchFixture::drawFramesForTheNextTouch() {
    drawFrames(cocos2d::kCCTouchBeganFrameThreshold);
}

void TouchFixture::began(const std::vector<int>& ids) {
    deliver(Phase::Began, ids);
}

void TouchFixture::moved(const std::vector<int>& ids) {
    deliver(Phase::Moved, ids);
}

void TouchFixture::ended(const std::vector<int>& ids) {
    deliver(Phase::Ended, ids);
}

void TouchFixture::cancelled(const std::vector<int>& ids) {
    deliver(Phase::Cancelled, ids);
}

void TouchFixture::tap(int id) {
    began({id});
    moved({id});
    ended({id});
}

cocos2d::CCTouch* TouchFixture::touchOf(int id) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) {
        auto* touch = new cocos2d::CCTouch();
        // The position is set only at creation, so a moved phase carries the same point as its
        // began.
        touch->setTouchInfo(id, 10, 10);
        it = m_touches.emplace(id, touch).first;
    }
    return it->second;
}

void TouchFixture::deliver(Phase phase, const std::vector<int>& ids) {
    cocos2d::CCSet touches;
    for (int id : ids) {
        touches.addObject(touchOf(id));
    }
    switch (phase) {
        case Phase::Began:
            dispatcher()->touchesBegan(&touches, nullptr);
            break;
        case Phase::Moved:
            dispatcher()->touchesMoved(&touches, nullptr);
            break;
        case Phase::Ended:
            dispatcher()->touchesEnded(&touches, nullptr);
            break;
        case Phase::Cancelled:
            dispatcher()->touchesCancelled(&touches, nullptr);
            break;
    }
}
