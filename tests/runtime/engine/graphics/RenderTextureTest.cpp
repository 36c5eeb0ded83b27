/*
 * Checks drawing into a texture, line and rectangle primitives, and the cache of shader programs,
 * by reading back the GL calls that a shared recorder has logged. The drawing tests send nodes
 * through visit() and then compare entries of the draw list by index, so the order of draws
 * matters and the list has to be empty at the start. Each entry carries the frame buffer,
 * viewport, vertices, colour and program that were current when the draw was made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CCDirector.h"
#include "CCDrawingPrimitives.h"
#include "CCGLProgram.h"
#include "CCRenderTexture.h"
#include "CCShaderCache.h"
#include "CCSprite.h"
#include "GLStateRecorder.h"
#include "ccGLStateCache.h"
#include "tests/runtime/engine/graphics/GraphicsFixture.h"

using namespace cocos2d;

namespace {

// Draws an underline in its own space, as underlined labels do.
class UnderlinedNode : public CCSprite {
public:
    static UnderlinedNode* create() {
        auto* node = new UnderlinedNode();
        node->init();
        node->autorelease();
        return node;
    }
    void draw() override {
        // The sprite's own quad goes first, which puts the line at index 1 and the rectangle at
        // index 2 of the recorded draws.
        CCSprite::draw();
        glLineWidth(2);
        ccDrawColor4B(255, 0, 0, 255);
        ccDrawLine(CCPoint(1, 1), CCPoint(9, 1));
        ccDrawRect(CCPoint(0, 0), CCPoint(4, 3));
    }
};

class RenderTextureTest : public GraphicsFixture {
protected:
    GLStateRecorder& gl() { return GLStateRecorder::shared(); }
};

TEST_F(RenderTextureTest, SizesThatCannotBeDrawnIntoMakeNone) {
    // One bad side is enough for a refusal: 4096 by 4 fails on its width alone.
    EXPECT_EQ(CCRenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(CCRenderTexture::create(10, -1), nullptr);
    EXPECT_EQ(CCRenderTexture::create(4096, 4), nullptr);
}

TEST_F(RenderTextureTest, DrawsBetweenBeginAndEndGoToItsFrameBuffer) {
    // With two pixels to a point, the 10 by 5 point target gets a texture of 20 by 10 pixels.
    CCDirector::sharedDirector()->setContentScaleFactor(2);
    // A known window viewport is set before the target exists, so that the last check can tell
    // whether end() put it back.
    glViewport(0, 0, 640, 960);
    CCRenderTexture* target = CCRenderTexture::create(10, 5);
    ASSERT_NE(target, nullptr);
    CCTexture2D* texture = target->getSprite()->getTexture();
    EXPECT_EQ(texture->getPixelsWide(), 20u);
    EXPECT_EQ(texture->getPixelsHigh(), 10u);
    EXPECT_EQ(gl().framebufferTexture(target->getFramebuffer()), texture->getName());
    // GL fills a frame buffer from the bottom row up, so the sprite that shows the result is
    // flipped vertically.
    EXPECT_FLOAT_EQ(target->getSprite()->getScaleY(), -1.0f);

    CCSprite* stamp = CCSprite::create();
    stamp->setTextureRect(CCRect(0, 0, 2, 2));
    target->begin();
    stamp->setPosition(CCPoint(3, 4));
    stamp->visit();
    target->end();
    // The same sprite is drawn once more after end(), so the two entries should differ in frame
    // buffer and viewport; frame buffer 0 is the window's.
    stamp->visit();

    ASSERT_EQ(gl().drawList().size(), 2u);
    EXPECT_EQ(gl().drawList()[0].framebuffer, target->getFramebuffer());
    EXPECT_EQ(gl().drawList()[0].viewport, (GLBox{0, 0, 20, 10}));
    EXPECT_EQ(gl().drawList()[1].framebuffer, 0u);
    EXPECT_EQ(gl().drawList()[1].viewport, (GLBox{0, 0, 640, 960}));
}

TEST_F(RenderTextureTest, PrimitivesDrawInTheDrawingNodesSpaceWithTheirColour) {
    UnderlinedNode* node = UnderlinedNode::create();
    node->setTextureRect(CCRect(0, 0, 10, 4));
    node->setAnchorPoint(CCPoint(0, 0));
    node->setPosition(CCPoint(10, 20));
    node->visit();

    ASSERT_EQ(gl().drawList().size(), 3u);
    const GLDrawCall& line = gl().drawList()[1];
    EXPECT_EQ(line.mode, static_cast<GLenum>(GL_LINES));
    // The anchor is zero and the position (10, 20), so the local line from (1, 1) to (9, 1) lands
    // on (11, 21) to (19, 21).
    EXPECT_EQ(line.vertices, (std::vector<CCPoint>{CCPoint(11, 21), CCPoint(19, 21)}));
    EXPECT_FLOAT_EQ(line.lineWidth, 2.0f);
    EXPECT_EQ(line.color.r, 255);
    EXPECT_EQ(line.color.g, 0);
    EXPECT_EQ(line.color.a, 255);
    EXPECT_EQ(line.program,
              CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Position_uColor)->getProgram());
    const GLDrawCall& rect = gl().drawList()[2];
    EXPECT_EQ(rect.mode, static_cast<GLenum>(GL_LINE_LOOP));
    // A line loop closes itself, so four corners are enough and the first isn't repeated.
    EXPECT_EQ(rect.vertices,
              (std::vector<CCPoint>{CCPoint(10, 20), CCPoint(14, 20), CCPoint(14, 23), CCPoint(10, 23)}));
}

TEST_F(RenderTextureTest, ShaderCacheHoldsTheBuiltInProgramsByKey) {
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    for (const char* key :
         {kCCShader_PositionTextureColor, kCCShader_PositionTextureColorAlphaTest, kCCShader_PositionColor,
          kCCShader_PositionTexture, kCCShader_PositionTexture_uColor, kCCShader_PositionTextureA8Color,
          kCCShader_Position_uColor}) {
        CCGLProgram* program = cache->programForKey(key);
        ASSERT_NE(program, nullptr) << key;
        const GLProgramObject* linked = gl().program(program->getProgram());
        ASSERT_NE(linked, nullptr) << key;
        EXPECT_TRUE(linked->linked) << key;
        EXPECT_EQ(linked->attributeBindings.at(kCCAttributeNamePosition),
                  static_cast<GLuint>(kCCVertexAttrib_Position))
            << key;
    }
    EXPECT_EQ(cache->programForKey("nothing"), nullptr);
    EXPECT_EQ(cache->programForKey(nullptr), nullptr);

    // Both counts are taken before the new program is made; one added and one replaced must bring
    // them back to the same values.
    const unsigned int live = CCGLProgram::liveCount();
    const size_t programs = gl().programCount();
    auto* custom = new CCGLProgram();
    ASSERT_TRUE(custom->initWithVertexShaderByteArray("void main() {}", "void main() {}"));
    ASSERT_TRUE(custom->link());
    // The cache keeps its own reference, so the release below leaves it as the owner of the
    // program.
    cache->addProgram(custom, kCCShader_PositionColor);
    custom->release();
    EXPECT_EQ(cache->programForKey(kCCShader_PositionColor), custom);
    // The replaced program died with its GL object; the shaders went at link.
    EXPECT_EQ(CCGLProgram::liveCount(), live);
    EXPECT_EQ(gl().programCount(), programs);
    EXPECT_EQ(gl().shaderCount(), 0u);
}

}  // namespace
