#include <gtest/gtest.h>

#include <string>

#include "CCActionManager.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "GLStateRecorder.h"
#include "extensions/src/LQVisitLayer/LQVisitLayer.h"
#include "tests/runtime/engine/graphics/GraphicsFixture.h"

using cocos2d::CCDirector;
using cocos2d::CCPoint;
using cocos2d::GLBox;
using cocos2d::GLStateRecorder;

namespace {

const cocos2d::ccColor4B kGray = {128, 128, 128, 255};

class LQVisitLayerTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(480, 320);
        CCDirector::sharedDirector()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
        scene = cocos2d::CCScene::create();
        CCDirector::sharedDirector()->runWithScene(scene);
    }
    void TearDown() override {
        CCDirector::sharedDirector()->getActionManager()->removeAllActions();
        GraphicsFixture::TearDown();
    }
    // Draws one frame; the recorder keeps only its draw calls.
    static void drawFrame() { CCDirector::sharedDirector()->mainLoop(); }
    // The draw of a sprite, by its texture (each sprite of a test has its own picture).
    static const cocos2d::GLDrawCall* drawOf(cocos2d::CCSprite* sprite) {
        for (const cocos2d::GLDrawCall& draw : GLStateRecorder::shared().drawList()) {
            if (draw.texture == sprite->getTexture()->getName()) {
                return &draw;
            }
        }
        return nullptr;
    }
    // A sprite larger than any clip of the tests, its corner at the parent's origin.
    cocos2d::CCSprite* largeSprite(const std::string& name) const {
        writePng(name, solid(400, 400, 1, 2, 3, 255), true);
        cocos2d::CCSprite* sprite = cocos2d::CCSprite::create(name.c_str());
        sprite->setAnchorPoint(CCPoint(0, 0));
        return sprite;
    }

    cocos2d::CCScene* scene = nullptr;
};

TEST_F(LQVisitLayerTest, ChildrenAreClippedToTheLayersWorldRectangleAtItsUnscaledSize) {
    cocos2d::CCNode* panel = cocos2d::CCNode::create();
    panel->setPosition(CCPoint(10, 20));
    scene->addChild(panel);
    LQVisitLayer* layer = LQVisitLayer::create(kGray, 100.9f, 50.2f);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize().width, 100.0f);
    EXPECT_EQ(layer->getContentSize().height, 50.0f);
    layer->setPosition(CCPoint(30, 40));
    layer->setScale(2.0f);
    panel->addChild(layer);
    cocos2d::CCSprite* picture = largeSprite("a.png");
    layer->addChild(picture);

    drawFrame();
    const cocos2d::GLDrawCall* child = drawOf(picture);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->scissorEnabled);
    EXPECT_EQ(child->scissorBox, (GLBox{40, 60, 100, 50}));
    EXPECT_FALSE(GLStateRecorder::shared().isScissorEnabled()) << "the clip ends with the layer";
}

// The inner layer covers 50 to 150 on both axes and the outer one 0 to 100, which leaves (50, 50)
// with 50 × 50. The z orders 1 and 2 make the outer picture the later draw, so its box shows
// whether the outer clip was put back.
TEST_F(LQVisitLayerTest, ANestedLayerClipsInsideTheOuterOneAndGivesItsClipBack) {
    LQVisitLayer* outer = LQVisitLayer::create(kGray, 100, 100);
    scene->addChild(outer);
    LQVisitLayer* inner = LQVisitLayer::create(kGray, 100, 100);
    inner->setPosition(CCPoint(50, 50));
    outer->addChild(inner, 1);
    cocos2d::CCSprite* innerPicture = largeSprite("inner.png");
    inner->addChild(innerPicture);
    // Drawn after the inner layer: it must still be clipped by the outer one.
    cocos2d::CCSprite* outerPicture = largeSprite("outer.png");
    outer->addChild(outerPicture, 2);

    drawFrame();
    ASSERT_NE(drawOf(innerPicture), nullptr);
    EXPECT_TRUE(drawOf(innerPicture)->scissorEnabled);
    EXPECT_EQ(drawOf(innerPicture)->scissorBox, (GLBox{50, 50, 50, 50}));
    ASSERT_NE(drawOf(outerPicture), nullptr);
    EXPECT_TRUE(drawOf(outerPicture)->scissorEnabled);
    EXPECT_EQ(drawOf(outerPicture)->scissorBox, (GLBox{0, 0, 100, 100}));
    EXPECT_FALSE(GLStateRecorder::shared().isScissorEnabled());
}

TEST_F(LQVisitLayerTest, ALayerWithoutAParentClipsAtItsOwnPosition) {
    LQVisitLayer* layer = LQVisitLayer::create(kGray, 20, 30);
    layer->setPosition(CCPoint(5, 6));
    cocos2d::CCSprite* picture = largeSprite("a.png");
    layer->addChild(picture);
    // No scene enters this layer, so the test does it by hand and pairs it with onExit at the end.
    layer->onEnter();
    GLStateRecorder::shared().clear();
    layer->visit();
    ASSERT_NE(drawOf(picture), nullptr);
    EXPECT_EQ(drawOf(picture)->scissorBox, (GLBox{5, 6, 20, 30}));
    layer->onExit();
}

}  // namespace
