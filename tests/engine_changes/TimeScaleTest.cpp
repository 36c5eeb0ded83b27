/*
 * Checks how time scales change playback, for particle systems and for animation timelines, with a
 * last test on zoom limits and edit box labels. Frames come from the manual clock in steps of 1/8
 * s, which binary floating point holds exactly, so the expected times add up without rounding. The
 * two scales work in opposite directions: a particle scale of 2 runs the system twice as fast,
 * while a timeline scale of 2 makes keyframe pairs last twice as long.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CCActionManager.h"
#include "CCBAnimationManager.h"
#include "CCDirector.h"
#include "CCEditBox.h"
#include "CCNode.h"
#include "CCParticleSystem.h"
#include "CCScene.h"
#include "CCScrollView.h"
#include "tests/runtime/engine/core/EngineFixture.h"

namespace {

using namespace cocos2d;
using namespace cocos2d::extension;

// A running scene whose frames the manual clock drives.
class TimeScaleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = CCScene::create();
        CCDirector::sharedDirector()->runWithScene(scene);
        // One loop without moving the clock makes the scene the running one. It is not added to
        // seconds, so a test's own count starts at 0.
        CCDirector::sharedDirector()->mainLoop();
    }
    void TearDown() override {
        CCDirector::sharedDirector()->getActionManager()->removeAllActions();
        EngineFixture::TearDown();
    }
    // Moves the clock before each loop, because the loop takes its step from it, and adds to
    // seconds only afterwards. A callback fired inside a frame therefore reads the time at which
    // that frame began.
    void frames(int count, double dt) {
        for (int i = 0; i < count; ++i) {
            clock().advance(dt);
            CCDirector::sharedDirector()->mainLoop();
            seconds += dt;
        }
    }
    CCScene* scene = nullptr;
    double seconds = 0;
};

TEST_F(TimeScaleTest, TheParticleScaleMultipliesTheTimeOfEveryPartOfTheSystem) {
    struct Case {
        const char* name;
        float scale;
        int frames;  // of 1/8 s
        bool active;
        float elapsed;
        unsigned int particles;
        // The oldest particle starts one emission interval, 1/4 s, after the system, so its travel
        // is the scaled time less 0.25 s. At scale 2, 4 frames make 1.0 s, and 0.75 * 8 gives 6
        // points.
        float travel;  // of the oldest particle, at 8 points a second
    };
    // A 1-second emitter of 4 particles a second that live 2 seconds.
    const Case cases[] = {
        {"normal speed, half-way", 1, 4, true, 0.5f, 1, 0.25f * 8},
        {"normal speed, past the end", 1, 9, false, 1.0f, 4, 0.875f * 8},
        {"twice the speed at the same real time", 2, 4, true, 1.0f, 3, 0.75f * 8},
        {"twice the speed finishes in half the time", 2, 5, false, 1.0f, 4, 1.0f * 8},
        {"frozen", 0, 80, true, 0.0f, 0, 0},
        {"a negative scale freezes", -1, 8, true, 0.0f, 0, 0},
        {"not a number runs at normal speed", std::nanf(""), 4, true, 0.5f, 1, 0.25f * 8},
    };
    for (const Case& c : cases) {
        CCParticleSystem* system = CCParticleSystem::createWithTotalParticles(10);
        system->setDuration(1.0f);
        system->setEmissionRate(4.0f);
        system->setLife(2.0f);
        system->setSpeed(8.0f);
        system->setTimeScale(c.scale);
        scene->addChild(system);
        frames(c.frames, 0.125);
        EXPECT_EQ(system->isActive(), c.active) << c.name;
        EXPECT_FLOAT_EQ(system->getElapsed(), c.elapsed) << c.name;
        EXPECT_EQ(system->getParticleCount(), c.particles) << c.name;
        EXPECT_FLOAT_EQ(system->getOldestParticleTravel(), c.travel) << c.name;
        // A system left in the scene would go on running during the next case's frames.
        system->removeFromParentAndCleanup(true);
    }
}

TEST_F(TimeScaleTest, AFinishedSystemThatRemovesItselfLeavesItsParent) {
    CCParticleSystem* system = CCParticleSystem::createWithTotalParticles(1);
    system->setDuration(0.25f);
    system->setEmissionRate(8.0f);
    system->setLife(1.0f);
    system->setAutoRemoveOnFinish(true);
    system->setTimeScale(2.0f);
    scene->addChild(system);
    // Two frames at double speed are 0.5 s for the system. Its 0.25 s of emitting is over, but the
    // one particle it has room for lives 1 s.
    frames(2, 0.125);
    EXPECT_EQ(system->getParent(), scene) << "its particle still lives";
    // Four frames in all make 1.0 s of system time, the particle's whole life.
    frames(2, 0.125);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Records when the completion callback ran.
class CompletionRecorder : public CCObject {
public:
    explicit CompletionRecorder(const double& clockSeconds) : m_seconds(clockSeconds) {}
    void completed() { times.push_back(m_seconds); }
    std::vector<double> times;

private:
    // A reference to the fixture's count, so every call reads the time of that moment and not the
    // time of construction.
    const double& m_seconds;
};

CCBKeyframe* positionKeyframe(float time, float x) {
    CCBKeyframe* keyframe = CCBKeyframe::create(time);
    keyframe->setPoint(CCPoint(x, 0));
    return keyframe;
}

class TimelineTest : public TimeScaleTest {
protected:
    void SetUp() override {
        TimeScaleTest::SetUp();
        manager = CCBAnimationManager::create();
        // Frames drain the autorelease pool, so the fixture needs a reference of its own. TearDown
        // gives it back.
        manager->retain();
        root = CCNode::create();
        scene->addChild(root);
        sprite = CCNode::create();
        root->addChild(sprite);
        manager->setRootNode(root);
        // One second from x = 0 to x = 100, so x reads as the percentage of the move that is done.
        manager->addSequence(CCBSequence::create(0, "move", 1.0f));
        CCBSequenceProperty* position = CCBSequenceProperty::create("position");
        position->addKeyframe(positionKeyframe(0.0f, 0));
        position->addKeyframe(positionKeyframe(1.0f, 100));
        manager->addNodeSequenceProperty(sprite, 0, position);
    }
    void TearDown() override {
        manager->release();
        TimeScaleTest::TearDown();
    }
    CCBAnimationManager* manager = nullptr;
    CCNode* root = nullptr;
    CCNode* sprite = nullptr;
};

TEST_F(TimelineTest, TheTimelineScaleMultipliesKeyframePairDurationsOfEveryProperty) {
    const char* properties[] = {"rotation", "rotationX",    "rotationY", "opacity", "color",
                                "visible",  "displayFrame", "position",  "scale",   "skew"};
    // Neither keyframe is at 0, so a duration taken from one time alone would show up. The pair is
    // 0.75 s apart: scale 2 gives 1.5 s and scale 0.5 gives 0.375 s.
    CCBKeyframe* from = CCBKeyframe::create(0.5f);
    CCBKeyframe* to = CCBKeyframe::create(1.25f);
    for (float scale : {1.0f, 2.0f, 0.5f}) {
        manager->setTimeScale(scale);
        for (const char* property : properties) {
            CCActionInterval* action = manager->getAction(from, to, property, sprite);
            ASSERT_NE(action, nullptr) << property;
            EXPECT_FLOAT_EQ(action->getDuration(), 0.75f * scale) << property << " at " << scale;
        }
        CCActionInterval* fromStart = manager->getAction(nullptr, to, "position", sprite);
        EXPECT_FLOAT_EQ(fromStart->getDuration(), 1.25f * scale) << "a missing first keyframe is at 0";
    }
    EXPECT_EQ(manager->getAction(from, to, "unknown", sprite), nullptr);
}

TEST_F(TimelineTest, AScaledSequenceCompletesAfterItsScaledDurationPlusTheUnscaledTween) {
    CompletionRecorder recorder(seconds);
    manager->setAnimationCompletedCallback(&recorder, callfunc_selector(CompletionRecorder::completed));
    manager->setTimeScale(2.0f);
    manager->runAnimationsForSequenceIdTweenDuration(0, 0.5f);
    EXPECT_EQ(manager->getRunningSequenceName(), "move");

    // Actions start on the frame after the call: at 1 s they have run 0.875 s, the tween and
    // 0.375 s of the 2-second move.
    frames(8, 0.125);
    // 0.375 s of 2 s is 0.1875 of the way to x = 100.
    EXPECT_NEAR(sprite->getPosition().x, 18.75f, 0.01f);
    frames(11, 0.125);
    EXPECT_TRUE(recorder.times.empty()) << "2 s of moving plus 0.5 s of tween have not passed";
    // Frame 21 brings the actions to 2.5 s, since they lag one frame behind. The recorder reads
    // seconds before that frame is added: 20 * 0.125 = 2.5.
    frames(2, 0.125);
    ASSERT_EQ(recorder.times.size(), 1u);
    EXPECT_GE(recorder.times[0], 2.5);
    EXPECT_LE(recorder.times[0], 2.625);
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 100.0f);
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "move");
    // The recorder lives on the stack and is gone before TearDown releases the manager, so the
    // manager must let go of it here.
    manager->setAnimationCompletedCallback(nullptr, nullptr);
}

TEST_F(TimeScaleTest, ScrollViewZoomStaysWithinItsLimitsAndEditBoxLabelsChangeNothing) {
    CCScrollView* view = CCScrollView::create(CCSize(100, 100));
    view->setMinScale(0.5f);
    view->setMaxScale(2.0f);
    // A zoom beyond a limit is held at that limit, not refused: 3 becomes 2, and 0.1 becomes 0.5.
    view->setZoomScale(3.0f);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);
    view->setZoomScale(0.1f);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 0.5f);

    CCEditBox* box = CCEditBox::create(CCSize(200, 40));
    box->setLabelVisible(false);
    box->setLabelVisible(true);
    EXPECT_TRUE(box->getContentSize().equals(CCSize(200, 40)));
}

}  // namespace
