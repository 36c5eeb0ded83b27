/*
 * Exercises node trees without a director frame: the tests call visit, onEnter, onExit and the
 * transform functions on a node directly. They check the order of children and of drawing, the
 * life cycle events, the conversions between node and world space, and transforms read again after
 * a change. Nodes from create() belong to the autorelease pool until it is popped, while those
 * made with new are released by hand once a parent holds them or the test is done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCArray.h"
#include "CCDirector.h"
#include "CCNode.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "tests/runtime/engine/core/EngineFixture.h"
#include "tests/runtime/engine/core/RecordingScriptEngine.h"

namespace {

using cocos2d::CCNode;
using cocos2d::CCPoint;

// A node that writes its tag when it is drawn.
class DrawRecorder : public CCNode {
public:
    // Keeps a reference, so the vector must outlive the node; the fixture's lines does.
    explicit DrawRecorder(std::vector<std::string>& drawn) : m_drawn(drawn) {}
    void draw() override { m_drawn.push_back(std::to_string(getTag())); }

private:
    std::vector<std::string>& m_drawn;
};

class NodeTest : public EngineFixture {
protected:
    // Reads the child array in its stored order. A null array gives an empty list.
    static std::vector<int> childTags(CCNode* parent) {
        std::vector<int> tags;
        if (parent->getChildren() != nullptr) {
            for (cocos2d::CCObject* child : *parent->getChildren()) {
                tags.push_back(static_cast<CCNode*>(child)->getTag());
            }
        }
        return tags;
    }
    std::vector<std::string> lines;
};

TEST_F(NodeTest, ChildrenAreOrderedByZOrderThenArrival) {
    struct Add {
        int zOrder;
        int tag;
    };
    struct Case {
        const char* name;
        std::vector<Add> adds;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"arrival for equal z", {{0, 1}, {0, 2}, {0, 3}}, {1, 2, 3}},
        {"z first", {{5, 1}, {-1, 2}, {0, 3}}, {2, 3, 1}},
        {"late arrival joins the end of its z", {{1, 1}, {0, 2}, {1, 3}, {0, 4}}, {2, 4, 1, 3}},
    };
    // The order is read straight after the adds, with no visit between. In the second case z 5,
    // -1, 0 sort to -1, 0, 5, which gives tags 2, 3, 1.
    for (const Case& c : cases) {
        CCNode* parent = CCNode::create();
        for (const Add& add : c.adds) {
            parent->addChild(CCNode::create(), add.zOrder, add.tag);
        }
        EXPECT_EQ(childTags(parent), c.expected) << c.name;
    }

    CCNode* parent = CCNode::create();
    for (int tag = 1; tag <= 3; ++tag) {
        parent->addChild(CCNode::create(), 0, tag);
    }
    // The z is the same as before, yet the child moves behind its equals: 1, 2, 3 becomes 2, 3, 1.
    parent->getChildByTag(1)->setZOrder(0);
    EXPECT_EQ(childTags(parent), (std::vector<int>{2, 3, 1})) << "a reordered child arrives again";
    parent->getChildByTag(3)->setZOrder(-1);
    EXPECT_EQ(childTags(parent), (std::vector<int>{3, 2, 1}));
}

TEST_F(NodeTest, VisitDrawsNegativeChildrenFirstAndSkipsInvisibleBranches) {
    auto* root = new DrawRecorder(lines);
    root->setTag(0);
    // Each z is also the tag, and the adds are out of order. The root's own 0 must then fall
    // between -1 and 1 in the log.
    for (int z : {2, -2, 1, -1}) {
        auto* child = new DrawRecorder(lines);
        root->addChild(child, z, z);
        child->release();
    }
    auto* hidden = new DrawRecorder(lines);
    hidden->setVisible(false);
    auto* underHidden = new DrawRecorder(lines);
    hidden->addChild(underHidden, 0, 99);
    root->addChild(hidden, 0, 50);
    root->visit();
    EXPECT_EQ(lines, (std::vector<std::string>{"-2", "-1", "0", "1", "2"}));
    EXPECT_EQ(root->getVisitCount(), 1u);
    // The walk stops at the hidden node: the node below it isn't even visited, so 99 is missing
    // from the log as well as 50.
    EXPECT_EQ(underHidden->getVisitCount(), 0u);
    underHidden->release();
    hidden->release();
    root->release();
}

TEST_F(NodeTest, LifeCycleReachesTheWholeTreeAndTheScriptHandlers) {
    RecordingScriptEngine::install(lines);
    CCNode* parent = CCNode::create();
    parent->setTag(1);
    // Handler numbers and tags differ, so node:1 in the log names a tag and removeHandler:100 a
    // handler.
    parent->registerScriptHandler(cocos2d::ScriptHandler(100));
    CCNode* child = CCNode::create();
    child->registerScriptHandler(cocos2d::ScriptHandler(200));
    parent->addChild(child, 0, 2);
    // Has no handler, so it runs like the others but adds nothing to the log.
    CCNode* silent = CCNode::create();
    parent->addChild(silent, 0, 3);

    parent->onEnter();
    parent->onEnterTransitionDidFinish();
    EXPECT_TRUE(child->isRunning());
    EXPECT_TRUE(silent->isRunning());

    CCNode* late = CCNode::create();
    late->registerScriptHandler(cocos2d::ScriptHandler(300));
    parent->addChild(late, 0, 4);
    EXPECT_TRUE(late->isRunning()) << "a child added to a running parent enters at once";

    // Removal from a running parent, with cleanup asked for, runs both exit steps and then the
    // cleanup. Handler 300 isn't freed yet, because the autorelease pool still holds the node.
    parent->removeChild(late, true);
    parent->onExitTransitionDidStart();
    parent->onExit();
    EXPECT_FALSE(child->isRunning());
    // Enter and exit reach the parent before its child; the two transition events reach the child
    // first.
    EXPECT_EQ(lines, (std::vector<std::string>{"node:1:enter", "node:2:enter", "node:2:enterTransitionFinish",
                                               "node:1:enterTransitionFinish", "node:4:enter",
                                               "node:4:enterTransitionFinish", "node:4:exitTransitionStart",
                                               "node:4:exit", "node:4:cleanup", "node:2:exitTransitionStart",
                                               "node:1:exitTransitionStart", "node:1:exit", "node:2:exit"}));

    lines.clear();
    child->registerScriptHandler(cocos2d::ScriptHandler(201));
    parent->removeAllChildren();
    EXPECT_EQ(lines, (std::vector<std::string>{"removeHandler:200", "node:2:cleanup"}))
        << "a node replaces and frees its handler; leaving a stopped parent runs only the cleanup";
    lines.clear();
    // Popping the pool drops the last references, and the handlers go in the reverse order of
    // their nodes' creation: late, child, parent. None of these pointers may be used afterwards.
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"removeHandler:300", "removeHandler:201", "removeHandler:100"}))
        << "dying nodes free their handlers";
}

TEST_F(NodeTest, SpaceConversionsFollowPositionAnchorScaleAndRotation) {
    CCNode* parent = CCNode::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    CCNode* node = CCNode::create();
    node->setContentSize(cocos2d::CCSizeMake(40, 20));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(10, 10);
    parent->addChild(node);

    struct Case {
        const char* name;
        float rotation;
        CCPoint nodePoint;
        CCPoint worldPoint;
    };
    // World = parent position + 2 * (node position + rotated offset from the anchor). Bottom left:
    // the offset is (-20, -10), giving (-10, 0) in the parent and (80, 50) in the world. Quarter
    // turn: the offset (20, 0) turns to (0, -20), giving (10, -10) and then (120, 30).
    const std::vector<Case> cases = {
        // The anchor (20, 10) sits on the node's position (10, 10) in the parent: world (120, 70).
        {"anchor", 0, {20, 10}, {120, 70}},
        {"bottom left", 0, {0, 0}, {80, 50}},
        {"top right", 0, {40, 20}, {160, 90}},
        // Clockwise: the node's right goes down.
        {"quarter turn", 90, {40, 10}, {120, 30}},
    };
    for (const Case& c : cases) {
        node->setRotation(c.rotation);
        const CCPoint world = node->convertToWorldSpace(c.nodePoint);
        EXPECT_NEAR(world.x, c.worldPoint.x, 1e-3) << c.name;
        EXPECT_NEAR(world.y, c.worldPoint.y, 1e-3) << c.name;
        const CCPoint back = node->convertToNodeSpace(c.worldPoint);
        EXPECT_NEAR(back.x, c.nodePoint.x, 1e-3) << c.name;
        EXPECT_NEAR(back.y, c.nodePoint.y, 1e-3) << c.name;
    }
    // The last case left a quarter turn. Unrotated, the box starts at 10 - 20 = -10 and 10 - 10 =
    // 0; it is in the parent's space, so the parent's scale of 2 isn't in it.
    node->setRotation(0);
    EXPECT_EQ(node->boundingBox(), cocos2d::CCRectMake(-10, 0, 40, 20));
    EXPECT_EQ(node->convertToNodeSpaceAR(CCPoint(120, 70)), cocos2d::CCPointZero);
}

// A node whose transform was read before the change must match one first read after it; a kept
// matrix that a setter failed to mark as outdated would differ.
TEST_F(NodeTest, ATransformReadBeforeAChangeFollowsTheChange) {
    struct Case {
        const char* name;
        void (*change)(CCNode*);
    };
    const Case cases[] = {
        {"position", [](CCNode* node) { node->setPosition(7, -3); }},
        {"rotation", [](CCNode* node) { node->setRotation(30); }},
        {"scale x", [](CCNode* node) { node->setScaleX(2); }},
        {"scale y", [](CCNode* node) { node->setScaleY(0.5f); }},
        {"anchor", [](CCNode* node) { node->setAnchorPoint(CCPoint(1, 0)); }},
        {"content size", [](CCNode* node) { node->setContentSize(cocos2d::CCSizeMake(10, 30)); }},
        {"anchor ignored", [](CCNode* node) { node->ignoreAnchorPointForPosition(true); }},
    };
    for (const Case& c : cases) {
        auto prepared = [] {
            CCNode* node = CCNode::create();
            node->setContentSize(cocos2d::CCSizeMake(40, 20));
            node->setAnchorPoint(CCPoint(0.5f, 0.5f));
            return node;
        };
        CCNode* read = prepared();
        read->nodeToParentTransform();
        c.change(read);
        CCNode* fresh = prepared();
        c.change(fresh);
        const cocos2d::CCAffineTransform got = read->nodeToParentTransform();
        const cocos2d::CCAffineTransform expected = fresh->nodeToParentTransform();
        // Exact comparison works because both nodes go through the same arithmetic.
        EXPECT_TRUE(got.a == expected.a && got.b == expected.b && got.c == expected.c &&
                    got.d == expected.d && got.tx == expected.tx && got.ty == expected.ty)
            << c.name;
    }
}

TEST_F(NodeTest, ChildrenLeavingDuringTheirParentsEntryAreNotEntered) {
    // A child whose enter handler removes its sibling: the sibling must neither enter nor be used
    // after it is gone.
    class Remover : public CCNode {
    public:
        // Enters itself first, then changes the child array while the parent's onEnter is still
        // walking it.
        void onEnter() override {
            CCNode::onEnter();
            getParent()->removeChildByTag(2, true);
        }
    };
    CCNode* parent = CCNode::create();
    auto* remover = new Remover();
    parent->addChild(remover, 0, 1);
    remover->release();
    CCNode* sibling = CCNode::create();
    // The extra reference keeps the sibling readable after its removal, until the release below.
    sibling->retain();
    parent->addChild(sibling, 0, 2);
    parent->onEnter();
    EXPECT_FALSE(sibling->isRunning());
    EXPECT_EQ(sibling->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    sibling->release();
    parent->onExit();
}

}  // namespace
