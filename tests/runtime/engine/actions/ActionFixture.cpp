/*
 * Gives action tests a running scene and a way to step the director by hand. SetUp starts the
 * scene, frame moves the manual clock and then runs one main loop, and TearDown empties the shared
 * action manager and animation cache before the engine fixture goes down.
 */
#include "tests/runtime/engine/actions/ActionFixture.h"

#include "CCActionManager.h"
#include "CCAnimationCache.h"
#include "CCDirector.h"

int ColouredNode::living = 0;

CallTarget* CallTarget::create(std::function<void(cocos2d::CCNode*)> onCall) {
    auto* target = new CallTarget(std::move(onCall));
    target->autorelease();
    return target;
}

ColouredNode* ColouredNode::create() {
    auto* node = new ColouredNode();
    node->init();
    node->autorelease();
    return node;
}

void ActionFixture::SetUp() {
    EngineFixture::SetUp();
    scene = cocos2d::CCScene::create();
    cocos2d::CCDirector::sharedDirector()->runWithScene(scene);
    // The director switches to a new scene inside its loop, so this empty frame makes the scene
    // running before a test adds nodes to it.
    frame(0.0);
}

void ActionFixture::TearDown() {
    cocos2d::CCDirector::sharedDirector()->getActionManager()->removeAllActions();
    cocos2d::CCAnimationCache::purgeSharedAnimationCache();
    EngineFixture::TearDown();
}

void ActionFixture::frame(double dt) {
    // The clock moves first, because the loop measures its time step from it.
    clock().advance(dt);
    cocos2d::CCDirector::sharedDirector()->mainLoop();
}

void ActionFixture::frames(int count, double dt) {
    for (int i = 0; i < count; ++i) {
        frame(dt);
    }
}

ColouredNode* ActionFixture::runningNode() {
    ColouredNode* node = ColouredNode::create();
    scene->addChild(node);
    return node;
}
