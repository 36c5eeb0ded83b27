/*
 * Checks in what order the director draws the edge layer, the scene and the notification node, and
 * what view settings each of them sees. The recording nodes copy the GL view's design size and
 * viewport into a shared log at the moment they are visited, so a temporary change of the view
 * during the frame shows up in the test. The fixture points that log at its own vector and sets up
 * a frame wider than the design, which gives the scene bars at both sides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCLayer.h"
#include "CCScene.h"
#include "tests/runtime/engine/core/EngineFixture.h"

namespace {

using cocos2d::CCDirector;
using cocos2d::CCEGLView;
using cocos2d::CCRect;
using cocos2d::CCSize;

// What the GL view showed when a node was drawn.
struct VisitRecord {
    std::string node;
    CCSize designSize;
    CCRect viewport;
};

// The visit overrides have no way to reach the fixture, so they write through this pointer. It
// must be set whenever a recording node is drawn; SetUp and TearDown see to that.
std::vector<VisitRecord>* visitLog = nullptr;

void recordVisit(const std::string& node) {
    const CCEGLView* view = CCEGLView::sharedOpenGLView();
    visitLog->push_back({node, view->getDesignResolutionSize(), view->getViewPortRect()});
}

class RecordingLayer : public cocos2d::CCLayer {
public:
    // The layer comes back autoreleased, so a caller that needs it beyond the next pool drain must
    // retain it or hand it to an owner.
    static RecordingLayer* create(float width, float height) {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->setContentSize(CCSize(width, height));
        layer->autorelease();
        return layer;
    }
    void visit() override {
        // Recorded before the base visit, so the entry shows the view as the director prepared it.
        // Every layer of this class logs as "edge", whatever role it is given.
        recordVisit("edge");
        CCLayer::visit();
    }
};

class RecordingScene : public cocos2d::CCScene {
public:
    static RecordingScene* create() {
        auto* scene = new RecordingScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    void visit() override {
        recordVisit("scene");
        CCScene::visit();
    }
};

class EdgeLayerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        visitLog = &visits;
        // A wide screen against a narrower design: show-all leaves bars left and right.
        CCEGLView::sharedOpenGLView()->setFrameSize(1136, 640);
        CCEGLView::sharedOpenGLView()->setDesignResolutionSize(960, 640, cocos2d::kResolutionShowAll);
        director()->setOpenGLView(CCEGLView::sharedOpenGLView());
        director()->runWithScene(RecordingScene::create());
    }
    void TearDown() override {
        // The base teardown runs while the log is still set, so a node drawn during it would find
        // a live vector.
        EngineFixture::TearDown();
        visitLog = nullptr;
    }
    static CCDirector* director() { return CCDirector::sharedDirector(); }

    std::vector<VisitRecord> visits;
};

// Show-all takes the smaller of 1136/960 and 640/640, which is 1. The design keeps its size and
// the spare 176 points are split into bars of 88 on each side.
const CCRect kLetterBox(88, 0, 960, 640);

TEST_F(EdgeLayerTest, WithoutAnEdgeLayerOnlyTheSceneIsDrawnAtItsLetterBox) {
    director()->drawScene();
    director()->drawScene();
    ASSERT_EQ(visits.size(), 2u);
    for (const VisitRecord& visit : visits) {
        EXPECT_EQ(visit.node, "scene");
        EXPECT_TRUE(visit.viewport.equals(kLetterBox));
    }
}

TEST_F(EdgeLayerTest, TheEdgeLayerIsStretchedOverTheFrameBeforeTheSceneKeepsItsLetterBox) {
    director()->setEdgeLayer(RecordingLayer::create(960, 640));
    director()->drawScene();
    // The second frame matters: it would show a wrong viewport for the scene if the stretch made
    // for the edge layer had leaked out of the first.
    director()->drawScene();

    ASSERT_EQ(visits.size(), 4u);
    for (int frame = 0; frame < 2; ++frame) {
        // Each frame logs two visits, edge first, so frame 1 has its edge at index 2 and its scene
        // at index 3.
        const VisitRecord& edge = visits[frame * 2];
        const VisitRecord& scene = visits[frame * 2 + 1];
        EXPECT_EQ(edge.node, "edge") << "frame " << frame;
        EXPECT_TRUE(edge.designSize.equals(CCSize(960, 640)));
        EXPECT_TRUE(edge.viewport.equals(CCRect(0, 0, 1136, 640))) << "exact fit covers the bars";
        EXPECT_EQ(scene.node, "scene");
        EXPECT_TRUE(scene.designSize.equals(CCSize(960, 640)));
        EXPECT_TRUE(scene.viewport.equals(kLetterBox)) << "frame " << frame;
    }
    const CCEGLView* view = CCEGLView::sharedOpenGLView();
    EXPECT_EQ(view->getResolutionPolicy(), cocos2d::kResolutionShowAll);
    // Stretching the edge layer scales x by 1136/960, about 1.18, and y by 1. Equal scales
    // afterwards mean that show-all is in force again.
    EXPECT_FLOAT_EQ(view->getScaleX(), view->getScaleY());
}

TEST_F(EdgeLayerTest, AnEdgeLayerOfOtherProportionsIsScaledByAxis) {
    // Here x is stretched by 1136/568 = 2 and y by 640/160 = 4, so the two axes cannot share one
    // scale. The layer's own size serves as the design size while it is drawn.
    director()->setEdgeLayer(RecordingLayer::create(568, 160));
    director()->drawScene();
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_TRUE(visits[0].viewport.equals(CCRect(0, 0, 1136, 640)));
    EXPECT_TRUE(visits[0].designSize.equals(CCSize(568, 160)));
    EXPECT_TRUE(visits[1].viewport.equals(kLetterBox));
}

TEST_F(EdgeLayerTest, AnEdgeLayerWithoutAnAreaIsNotDrawn) {
    struct Case {
        const char* name;
        float width;
        float height;
    };
    // One side of zero is enough to leave the layer out, as no scale could stretch it over the
    // frame. The scene must then be drawn as if no edge layer were set.
    for (const Case& c : {Case{"zero width", 0, 640}, Case{"zero height", 960, 0}, Case{"empty", 0, 0}}) {
        visits.clear();
        director()->setEdgeLayer(RecordingLayer::create(c.width, c.height));
        director()->drawScene();
        ASSERT_EQ(visits.size(), 1u) << c.name;
        EXPECT_EQ(visits[0].node, "scene") << c.name;
        EXPECT_TRUE(visits[0].viewport.equals(kLetterBox)) << c.name;
    }
}

TEST_F(EdgeLayerTest, TheDirectorRetainsOneEdgeLayerAtATimeAndReleasesItWhenReplaced) {
    RecordingLayer* first = RecordingLayer::create(960, 640);
    RecordingLayer* second = RecordingLayer::create(960, 640);
    first->retain();
    second->retain();
    // The base count is taken after the test's own retain and still includes the reference held by
    // the pool. The comparisons hold because nothing between them drains the pool.
    const unsigned int base = first->retainCount();

    director()->setEdgeLayer(first);
    EXPECT_EQ(first->retainCount(), base + 1);
    director()->setEdgeLayer(first);
    EXPECT_EQ(first->retainCount(), base + 1) << "the same layer again keeps one retain";
    EXPECT_EQ(director()->getEdgeLayer(), first);

    director()->setEdgeLayer(second);
    EXPECT_EQ(first->retainCount(), base);
    EXPECT_EQ(second->retainCount(), base + 1);

    // Null is the way to take the edge layer away: the director gives up its retain, and the next
    // frame draws the scene alone.
    director()->setEdgeLayer(nullptr);
    EXPECT_EQ(second->retainCount(), base);
    EXPECT_EQ(director()->getEdgeLayer(), nullptr);
    director()->drawScene();
    EXPECT_EQ(visits.size(), 1u);
    EXPECT_FALSE(first->isRunning()) << "the edge layer is never entered by the director";

    first->release();
    second->release();
}

TEST_F(EdgeLayerTest, TheNotificationNodeIsDrawnAfterTheScene) {
    RecordingLayer* overlay = RecordingLayer::create(10, 10);
    director()->setNotificationNode(overlay);
    director()->drawScene();
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[0].node, "scene");
    // The overlay is a RecordingLayer, hence the name "edge"; its place after the scene is what
    // counts here.
    EXPECT_EQ(visits[1].node, "edge");
    EXPECT_EQ(director()->getNotificationNode(), overlay);
    director()->setNotificationNode(nullptr);
    EXPECT_EQ(director()->getNotificationNode(), nullptr);
}

}  // namespace
