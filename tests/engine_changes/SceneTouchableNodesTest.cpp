/*
 * Checks how the scene, registered with the dispatcher as one targeted handler at priority 0,
 * hands touches to the touchable nodes inside it. Nodes are asked from the top down, and a claim
 * that swallows ends the walk and also keeps the touch from the delegates that come after the
 * scene. The tests build small trees of recording nodes, tap, and compare the shared calls list.
 * They also change the tree in the middle of a touch and look at the dispatcher's handler list
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCLayer.h"
#include "CCScene.h"
#include "CCTargetedTouchHandler.h"
#include "CCTouchDispatcher.h"
#include "tests/engine_changes/RecordingTouchNode.h"
#include "tests/engine_changes/TouchFixture.h"

namespace {

class SceneTouchableNodesTest : public TouchFixture {
protected:
    void tapWhenReady(int id) {
        drawFramesForTheNextTouch();
        tap(id);
    }
};

TEST_F(SceneTouchableNodesTest, NodesOnTopAreAskedFirstAndASwallowedClaimGoesNoFurther) {
    struct Node {
        const char* name;
        int zOrder;
        bool claims;
        // Matters only together with a claim: a node that refuses the touch lets it go on even
        // with this set.
        bool swallows;
        cocos2d::ccTouchesMode mode;
        bool visible;
    };
    struct Case {
        const char* name;
        std::vector<Node> nodes;  // in the order they are added
        std::vector<std::string> expected;
    };
    constexpr auto one = cocos2d::kCCTouchesOneByOne;
    constexpr auto all = cocos2d::kCCTouchesAllAtOnce;
    const std::vector<Case> cases = {
        {"the later node is drawn on top and swallows",
         {{"back", 0, true, true, one, true}, {"front", 0, true, true, one, true}},
         {"front.began:0", "front.moved:0", "front.ended:0"}},
        {"z-order decides the top",
         {{"back", 5, true, true, one, true}, {"front", 0, true, true, one, true}},
         {"back.began:0", "back.moved:0", "back.ended:0"}},
        {"a claim without swallowing shares the touch, and the dispatcher's later delegates see it",
         {{"back", 0, true, false, one, true}, {"front", 0, true, false, one, true}},
         {"front.began:0", "back.began:0", "std.begans:0", "front.moved:0", "back.moved:0", "std.moveds:0",
          "front.ended:0", "back.ended:0", "std.endeds:0"}},
        {"a refused touch goes on",
         {{"back", 0, true, true, one, true}, {"front", 0, false, true, one, true}},
         {"front.began:0", "back.began:0", "back.moved:0", "back.ended:0"}},
        {"a hidden node is not asked",
         {{"back", 0, true, true, one, true}, {"front", 0, true, true, one, false}},
         {"back.began:0", "back.moved:0", "back.ended:0"}},
        {"an all-at-once node gets single sets and never swallows",
         {{"back", 0, true, true, one, true}, {"front", 0, true, true, all, true}},
         {"front.begans:0", "back.began:0", "front.moveds:0", "back.moved:0", "front.endeds:0",
          "back.ended:0"}},
        {"nobody claims: only the dispatcher's later delegates follow the touch",
         {{"back", 0, false, true, one, true}},
         {"back.began:0", "std.begans:0", "std.moveds:0", "std.endeds:0"}},
    };
    for (const Case& c : cases) {
        scene()->removeAllChildren();
        dispatcher()->removeAllDelegates();
        // Removing all delegates also took the scene's own handler away. Leaving and entering
        // again makes the scene register anew, so each case starts with just that handler.
        scene()->onExit();
        scene()->onEnter();
        RecordingTouchNode* standard = RecordingTouchNode::create("std", calls, false);
        // This node never joins the scene. It is registered by hand as a standard delegate, which
        // gets sets ("begans") and stands for whatever listens after the scene.
        standard->setTouchEnabled(false);
        dispatcher()->addStandardDelegate(standard, 0);
        for (const Node& n : c.nodes) {
            RecordingTouchNode* node = RecordingTouchNode::create(n.name, calls, n.claims);
            node->setTouchSwallowEnabled(n.swallows);
            node->setTouchMode(n.mode);
            node->setVisible(n.visible);
            // Equal z-orders leave the node added later on top; otherwise the higher one wins, as
            // with back at 5 over front at 0.
            scene()->addChild(node, n.zOrder);
        }
        calls.clear();
        tapWhenReady(0);
        // The std lines tell whether the scene swallowed the touch. In the all-at-once row front
        // gets its sets without stopping anything, then back claims and swallows, so std stays
        // silent.
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(SceneTouchableNodesTest, AHiddenParentHidesItsNodes) {
    cocos2d::CCNode* panel = cocos2d::CCNode::create();
    // The node itself stays visible throughout, so hiding has to be found by looking at its
    // parents as well.
    panel->addChild(RecordingTouchNode::create("inside", calls, true));
    scene()->addChild(panel);
    panel->setVisible(false);
    tapWhenReady(0);
    EXPECT_TRUE(calls.empty());
    panel->setVisible(true);
    tapWhenReady(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"inside.began:1", "inside.moved:1", "inside.ended:1"}));
}

TEST_F(SceneTouchableNodesTest, NodesLeavingDuringATouchGetNothingMore) {
    RecordingTouchNode* back = RecordingTouchNode::create("back", calls, true);
    RecordingTouchNode* middle = RecordingTouchNode::create("middle", calls, true);
    RecordingTouchNode* front = RecordingTouchNode::create("front", calls, true);
    for (RecordingTouchNode* node : {back, middle, front}) {
        // With swallowing off, all three nodes would share the touch if none of them left.
        node->setTouchSwallowEnabled(false);
        scene()->addChild(node);
    }
    // The front node takes the one below it away while it handles the touch.
    front->onBegan = [&](cocos2d::CCTouch*) {
        // The middle node is next in line at this moment, so the walk over the nodes has to cope
        // with its list changing and must skip the one that has left.
        scene()->removeChild(middle, true);
        return true;
    };
    drawFramesForTheNextTouch();
    began({0});
    EXPECT_EQ(calls, (std::vector<std::string>{"front.began:0", "back.began:0"}));

    // A holder that leaves mid-touch gets no more of it; the scene holds no reference to it.
    calls.clear();
    // The front node had claimed the touch. Its leaving must not end the touch for back, which
    // claimed it too.
    scene()->removeChild(front, true);
    moved({0});
    ended({0});
    EXPECT_EQ(calls, (std::vector<std::string>{"back.moved:0", "back.ended:0"}));
    EXPECT_EQ(scene()->touchableNodes(), std::vector<cocos2d::CCNode*>{back});
}

TEST_F(SceneTouchableNodesTest, TheSceneSitsAtPriorityZeroAheadOfLayersRegisteringThemselvesThere) {
    cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
    // One-by-one mode makes the layer register as a targeted handler, so it shows up in the same
    // list as the scene.
    layer->setTouchMode(cocos2d::kCCTouchesOneByOne);
    layer->setTouchEnabled(true);
    scene()->addChild(layer);
    const auto& handlers = dispatcher()->targetedHandlers();
    // Stops the test here if an entry is missing, since both are read by index below.
    ASSERT_EQ(handlers.size(), 2u);
    // The list is in the order in which handlers are asked, so the scene's nodes come before a
    // layer that registers itself at 0.
    EXPECT_EQ(handlers[0]->getDelegate(), scene());
    EXPECT_EQ(handlers[0]->getPriority(), 0);
    EXPECT_EQ(handlers[1]->getDelegate(), layer);

    // A layer whose swallowing is off registers so; leaving the scene drops the scene's own entry.
    layer->setTouchSwallowEnabled(false);
    // Unlike a new priority on a running node, the swallow switch shows on the live layer's
    // handler at once.
    EXPECT_FALSE(
        static_cast<cocos2d::CCTargetedTouchHandler*>(dispatcher()->findHandler(layer))->isSwallowsTouches());
    scene()->onExit();
    // The exit reaches the child layer too, so neither of the two entries is left.
    EXPECT_TRUE(dispatcher()->targetedHandlers().empty());
    EXPECT_TRUE(scene()->touchableNodes().empty());
}

}  // namespace
