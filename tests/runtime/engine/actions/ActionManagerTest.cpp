/*
 * Checks how the action manager keeps, pauses, steps and drops the actions of nodes, including
 * changes made from callbacks while it is stepping. Tests start actions on nodes, run whole
 * director frames and then read positions, action counts and the number of living nodes. An
 * action's first step always shows its start at time zero, so n frames of dt move it on by (n - 1)
 * * dt; the expected numbers below rest on this.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCActionManager.h"
#include "CCCallFunc.h"
#include "CCDelayTime.h"
#include "CCDirector.h"
#include "CCMoveBy.h"
#include "CCMoveTo.h"
#include "CCRepeatForever.h"
#include "CCScaleTo.h"
#include "CCScheduler.h"
#include "CCSequence.h"
#include "tests/runtime/engine/actions/ActionFixture.h"

namespace {

using namespace cocos2d;

class ActionManagerTest : public ActionFixture {
protected:
    CCActionManager* manager() { return CCDirector::sharedDirector()->getActionManager(); }
    // Wraps a plain function as an instant action. The node argument is dropped, since
    // CallTarget::call passes null anyway.
    CCCallFunc* callThat(std::function<void()> onCall) {
        return CCCallFunc::create(CallTarget::create([onCall](CCNode*) { onCall(); }),
                                  callfunc_selector(CallTarget::call));
    }
};

TEST_F(ActionManagerTest, ActionsAreFoundStoppedAndCountedByNodeAndTag) {
    ColouredNode* node = runningNode();
    ColouredNode* other = runningNode();
    // The press-scale menu item's tag is negative as an int.
    const int pressTag = static_cast<int>(0xC0C05002u);
    CCAction* press = CCScaleTo::create(0.2f, 0.85f, 0.85f);
    press->setTag(pressTag);
    CCAction* move = CCMoveBy::create(1, ccp(10, 0));
    move->setTag(2);
    CCAction* wait = CCDelayTime::create(1);
    EXPECT_EQ(node->runAction(press), press);
    node->runAction(move);
    node->runAction(wait);
    other->runAction(CCDelayTime::create(1));

    // Counts are kept by node: the delay running on the other node is not among these three.
    EXPECT_EQ(node->numberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(pressTag), press);
    EXPECT_EQ(node->getActionByTag(2), move);
    EXPECT_EQ(other->getActionByTag(2), nullptr);
    EXPECT_EQ(press->getTarget(), node);

    node->stopActionByTag(pressTag);
    EXPECT_EQ(node->getActionByTag(pressTag), nullptr);
    node->stopAction(wait);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // This action was stopped two lines above and tag 99 was never used, so neither call may touch
    // the move that is still running.
    node->stopAction(wait);
    node->stopActionByTag(99);
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "stopping what is not running is harmless";
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(other->numberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, TheSameActionOrAMissingTargetIsRefused) {
    ColouredNode* node = runningNode();
    ColouredNode* other = runningNode();
    CCAction* move = CCMoveBy::create(1, ccp(10, 0));
    node->runAction(move);
    node->runAction(move);
    // An action has one target, so a second node cannot take it while it runs on the first.
    other->runAction(move);
    // One call lacks the target and the next lacks the action; neither may change a count.
    manager()->addAction(move, nullptr, false);
    manager()->addAction(nullptr, node, false);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    // Steps at 0, 0.25 and 0.5 s give 10 * 0.5 = 5. Had the second runAction been accepted, the
    // move would be stepped twice a frame and get further.
    frames(3, 0.25);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3) << "stepped once a frame";
}

TEST_F(ActionManagerTest, ANodeOutsideTheSceneWaitsAndAPausedNodeKeepsItsActions) {
    ColouredNode* node = ColouredNode::create();
    node->runAction(CCMoveBy::create(1, ccp(100, 0)));
    frames(3, 0.25);
    EXPECT_EQ(node->getPositionX(), 0) << "not running: the action waits";
    EXPECT_TRUE(manager()->isTargetPausedForTesting(node));

    // Entering the running scene resumes the node. The waiting frames did not count, so the next
    // three steps are at 0, 0.25 and 0.5 s, which gives 50.
    scene->addChild(node);
    frames(3, 0.25);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    node->pauseSchedulerAndActions();
    // A whole second passes here, enough to finish the move if the pause did not hold it.
    frames(4, 0.25);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    node->resumeSchedulerAndActions();
    // The move goes on from 0.5 s to 0.75 and 1 s rather than starting again.
    frames(2, 0.25);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);

    // Leaving the scene pauses, cleanup stops.
    node->runAction(CCMoveBy::create(1, ccp(100, 0)));
    // Removal drops the scene's reference and cleanup drops the action manager's, so the test
    // needs its own to read the node afterwards.
    node->retain();
    node->removeFromParentAndCleanup(false);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_TRUE(manager()->isTargetPausedForTesting(node));
    node->cleanup();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->release();
}

TEST_F(ActionManagerTest, ARunningActionKeepsItsNodeAlive) {
    // The count is static and shared by the tests, so it is set to zero before this test makes its
    // node.
    ColouredNode::living = 0;
    ColouredNode* node = ColouredNode::create();
    node->runAction(CCDelayTime::create(0.5f));
    scene->addChild(node);
    node->removeFromParentAndCleanup(false);
    // The frame also drains the autorelease pool, which takes away the reference left from create.
    frame(0.25);
    EXPECT_EQ(ColouredNode::living, 1) << "only the action manager holds it";
    // Outside the scene the node stays paused; dropping its actions lets it go.
    manager()->removeAllActionsFromTarget(node);
    EXPECT_EQ(ColouredNode::living, 0);
}

TEST_F(ActionManagerTest, ACallbackMayStopAllActionsOfItsOwnNodeAndStartNewOnes) {
    // The scrolling list's end of scroll: inside a running sequence, its call stops the content's
    // actions and starts a settling move.
    ColouredNode* node = runningNode();
    // The steps at 0, 0.25 and 0.5 s end the first move, and the callback fires in the third
    // frame, while the sequence that contains it is being stepped. The sequence must survive being
    // stopped there, and its last move by 1000 must not start.
    node->runAction(CCSequence::create(CCMoveBy::create(0.5f, ccp(10, 0)), callThat([node] {
                                           node->stopAllActions();
                                           node->runAction(CCMoveTo::create(0.5f, ccp(0, 40)));
                                       }),
                                       CCMoveBy::create(1, ccp(1000, 0)), nullptr));
    frames(3, 0.25);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "only the new move";
    // The new move takes its own steps at 0, 0.25 and 0.5 s, from (10, 0) to (0, 40).
    frames(3, 0.25);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3) << "the rest of the old sequence never ran";
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallbackMayRemoveItsNodeFromTheSceneForGoodAndStopOtherNodesActions) {
    ColouredNode::living = 0;
    ColouredNode* doomed = runningNode();
    ColouredNode* later = runningNode();
    // The callback runs on the doomed node, which was given its actions first.
    doomed->runAction(
        CCRepeatForever::create(CCSequence::create(CCDelayTime::create(0.25f), callThat([doomed, later] {
                                                       // Runs in the second frame, when the delay reaches
                                                       // 0.25 s. The manager is then in the middle of the
                                                       // doomed node's actions, with the later node's still
                                                       // to come, so both removals change what it is
                                                       // walking through.
                                                       later->stopAllActions();
                                                       doomed->removeFromParentAndCleanup(true);
                                                   }),
                                                   nullptr)));
    doomed->runAction(CCMoveBy::create(1, ccp(50, 0)));
    later->runAction(CCMoveBy::create(1, ccp(10, 0)));
    later->runAction(CCDelayTime::create(5));
    frames(3, 0.25);
    EXPECT_EQ(ColouredNode::living, 1) << "the doomed node died once its step had ended";
    EXPECT_EQ(later->numberOfRunningActions(), 0u);
    // The first frame was the later node's step at time zero. A step in the second would have
    // moved it to 2.5.
    EXPECT_EQ(later->getPositionX(), 0) << "stopped before its turn in the same frame";
}

TEST_F(ActionManagerTest, ActionsStartedDuringAnUpdateTakeTheirFirstStepInTheNextFrame) {
    ColouredNode* node = runningNode();
    ColouredNode* other = runningNode();
    // The callback fires in the second frame and adds one action to the node being stepped and one
    // to a node whose list was empty.
    node->runAction(CCSequence::create(CCDelayTime::create(0.25f), callThat([node, other] {
                                           node->runAction(CCMoveBy::create(0.25f, ccp(8, 0)));
                                           other->runAction(CCMoveBy::create(0.25f, ccp(8, 0)));
                                       }),
                                       nullptr));
    frames(2, 0.25);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(other->getPositionX(), 0);
    // The first of these frames is the new moves' step at zero, the second brings them to 0.25 s
    // and so to 8.
    frames(2, 0.25);
    EXPECT_NEAR(node->getPositionX(), 8, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 8, 1e-3);
}

// Reads a node's position in its scheduled update.
class PositionReader : public CCObject {
public:
    explicit PositionReader(CCNode* node) : m_node(node) {}
    void update(float dt) override { seen.push_back(m_node->getPositionX()); }
    std::vector<float> seen;

private:
    // Not retained, so the node has to outlive the reader's updates; here the scene holds it.
    CCNode* m_node;
};

TEST_F(ActionManagerTest, ActionsAreSteppedBeforeTheFramesOtherUpdates) {
    ColouredNode* node = runningNode();
    node->runAction(CCMoveBy::create(0.5f, ccp(10, 0)));
    auto* reader = new PositionReader(node);
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    // This is the smallest priority number below which the system range begins, so the reader runs
    // as early as an ordinary target can and still comes after the actions.
    scheduler->scheduleUpdateForTarget(reader, kCCPriorityNonSystemMin, false);
    frames(3, 0.25);
    // If the updates ran first, the reader would be one frame behind and see 0, 0, 5.
    EXPECT_EQ(reader->seen, (std::vector<float>{0, 5, 10})) << "each update sees the frame's movement";
    // Unscheduled before the test gives up the reference it got from new.
    scheduler->unscheduleUpdateForTarget(reader);
    reader->release();
}

TEST_F(ActionManagerTest, ActionsRunAgainAfterTheDirectorIsReset) {
    ColouredNode* node = runningNode();
    node->runAction(CCMoveBy::create(0.5f, ccp(10, 0)));
    // Keeps the node alive through the removal and the reset, until the new scene holds it.
    node->retain();
    node->removeFromParentAndCleanup(true);
    resetEngine();
    // Stored in the fixture's own member, so that its helpers work with the new scene from here
    // on.
    scene = CCScene::create();
    CCDirector::sharedDirector()->runWithScene(scene);
    frame(0);
    scene->addChild(node);
    node->release();
    node->runAction(CCMoveBy::create(0.5f, ccp(10, 0)));
    // The first move was stopped before any frame ran, so the whole distance of 10 comes from the
    // move started after the reset.
    frames(3, 0.25);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
}

}  // namespace
