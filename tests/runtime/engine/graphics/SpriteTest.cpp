/*
 * Follows images from the bundle through the texture and sprite-frame caches into sprites, and
 * from visit() into the draw list of GLStateRecorder. Each test writes its files first, since
 * loading looks for them at once, and then checks either the sprite's own fields or the recorded
 * draws. Positions are worked out by hand from small images, a few pixels wide.
 */
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "CCLabelBMFont.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "GLStateRecorder.h"
#include "tests/runtime/engine/graphics/GraphicsFixture.h"

using namespace cocos2d;

namespace {

class SpriteTest : public GraphicsFixture {
protected:
    // The span owns nothing and only views the recorder's list, so take it after visit(), not
    // before.
    std::span<const GLDrawCall> draws() { return GLStateRecorder::shared().drawList(); }
};

TEST_F(SpriteTest, SpriteFromFileTakesTheImageSizeAndNullWhenMissing) {
    writePng("hero.png", solid(4, 2, 255, 255, 255, 255), true);
    CCSprite* hero = CCSprite::create("hero.png");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getContentSize(), CCSize(4, 2));
    // The texture is cached under the name the sprite was created with.
    EXPECT_EQ(hero->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey("hero.png"));
    EXPECT_EQ(CCSprite::create("missing.png"), nullptr);
    EXPECT_EQ(CCSprite::create(nullptr), nullptr);
}

TEST_F(SpriteTest, NewTextureKeepsTheRectangleAndSize) {
    writePng("small.png", solid(4, 2, 0, 0, 0, 255), true);
    writePng("large.png", solid(64, 64, 0, 0, 0, 255), true);
    CCSprite* sprite = CCSprite::create("small.png");
    CCTexture2D* large = CCTextureCache::sharedTextureCache()->addImage("large.png");
    // Replaces the image only. The sprite still shows a 4 x 2 rectangle, now cut from a 64 x 64
    // texture.
    sprite->setTexture(large);
    EXPECT_EQ(sprite->getTexture(), large);
    EXPECT_EQ(sprite->getContentSize(), CCSize(4, 2));
    EXPECT_EQ(sprite->getTextureRect(), CCRect(0, 0, 4, 2));
}

TEST_F(SpriteTest, DrawRecordsTheQuadInTheWorldWithItsTextureAndColour) {
    writePng("hero.png", solid(4, 2, 255, 255, 255, 255), true);
    CCSprite* sprite = CCSprite::create("hero.png");
    sprite->setPosition(CCPoint(100, 50));
    sprite->setColor(ccc3(255, 0, 0));
    sprite->setOpacity(128);
    // The sprite is anchored at its centre, so 4 x 2 at (100, 50) spans x 98 to 102 and y 49 to
    // 51. The strip runs top left, bottom left, top right, bottom right.
    sprite->visit();

    ASSERT_EQ(draws().size(), 1u);
    const GLDrawCall& draw = draws()[0];
    EXPECT_EQ(draw.mode, static_cast<GLenum>(GL_TRIANGLE_STRIP));
    EXPECT_EQ(draw.texture, sprite->getTexture()->getName());
    EXPECT_EQ(draw.vertices,
              (std::vector<CCPoint>{CCPoint(98, 51), CCPoint(98, 49), CCPoint(102, 51), CCPoint(102, 49)}));
    // A premultiplied texture blends with ONE and has its colour scaled by the opacity.
    EXPECT_EQ(draw.blendFunc.src, static_cast<GLenum>(GL_ONE));
    EXPECT_EQ(draw.blendFunc.dst, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
    // Red is scaled by the opacity, 255 * 128 / 255 = 128. Unscaled, a half transparent sprite
    // would come out too bright under ONE.
    EXPECT_EQ(draw.color.r, 128);
    EXPECT_EQ(draw.color.g, 0);
    EXPECT_EQ(draw.color.a, 128);
}

TEST_F(SpriteTest, DisplayFrameSetsRectangleOffsetAndOriginalSize) {
    writePng("atlas.png", solid(8, 8, 0, 0, 0, 255), true);
    CCTexture2D* atlas = CCTextureCache::sharedTextureCache()->addImage("atlas.png");
    // A 2 x 3 piece trimmed from a 6 x 5 original, its centre moved by (1, 0). Its lower left
    // corner in the sprite is then (6 - 2) / 2 + 1 = 3 across and (5 - 3) / 2 + 0 = 1 up.
    CCSpriteFrame* frame =
        CCSpriteFrame::createWithTexture(atlas, CCRect(2, 2, 2, 3), false, CCPoint(1, 0), CCSize(6, 5));
    // Registers the frame under a name, which createWithSpriteFrameName() looks up at the end.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(frame, "run01.png");
    CCSprite* sprite = CCSprite::create();
    sprite->setDisplayFrame(frame);
    EXPECT_EQ(sprite->getTexture(), atlas);
    EXPECT_EQ(sprite->getContentSize(), CCSize(6, 5));
    EXPECT_EQ(sprite->getTextureRect(), CCRect(2, 2, 2, 3));
    // Trimmed frames sit at their offset from the original's centre.
    EXPECT_EQ(sprite->getOffsetPosition(), CCPoint(3, 1));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    CCSpriteFrame* shown = sprite->displayFrame();
    // Compared by value, because the frame handed back need not be the object that was set.
    EXPECT_EQ(shown->getRect(), frame->getRect());
    EXPECT_EQ(shown->getOriginalSize(), frame->getOriginalSize());
    // A null frame changes nothing: the last rectangle stays.
    sprite->setDisplayFrame(nullptr);
    EXPECT_EQ(sprite->getTextureRect(), CCRect(2, 2, 2, 3));

    CCSprite* named = CCSprite::createWithSpriteFrameName("run01.png");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getContentSize(), CCSize(6, 5));
    EXPECT_EQ(CCSprite::createWithSpriteFrameName("run02.png"), nullptr);
}

TEST_F(SpriteTest, FlipSwapsTextureCoordinates) {
    writePng("strip.png", solid(4, 4, 0, 0, 0, 255), true);
    // The left half of a texture 4 wide, so u runs from 0 to 2 / 4 = 0.5.
    CCSprite* sprite = CCSprite::create("strip.png", CCRect(0, 0, 2, 4));
    // Copied before the flip, as the quad itself changes.
    const ccTex2F left = sprite->getQuad().bl.texCoords;
    const ccTex2F right = sprite->getQuad().br.texCoords;
    sprite->setFlipX(true);
    // The flip exchanges the two u values without moving the corners, so they compare exactly.
    EXPECT_EQ(sprite->getQuad().bl.texCoords.u, right.u);
    EXPECT_EQ(sprite->getQuad().br.texCoords.u, left.u);
    EXPECT_FLOAT_EQ(right.u, 0.5f);
    sprite->setFlipY(true);
    // v is 0 at the top row of the image; unflipped, the bottom corner would have 1.
    EXPECT_EQ(sprite->getQuad().bl.texCoords.v, 0.0f);
}

TEST_F(SpriteTest, BitmapLabelDrawsAllItsCharactersInOneCall) {
    writeFile(bundlePath() / "font/test.fnt",
              "info size=28\ncommon lineHeight=30\npage id=0 file=\"test.png\"\n"
              "char id=65 x=0 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=12\n");
    writePng("font/test.png", solid(16, 16, 255, 255, 255, 255), true);
    CCLabelBMFont* label = CCLabelBMFont::create("AAA", "font/test.fnt");
    ASSERT_NE(label, nullptr);
    label->setPosition(CCPoint(0, 0));
    label->setAnchorPoint(CCPoint(0, 0));
    label->visit();
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].mode, static_cast<GLenum>(GL_TRIANGLES));
    // 3 characters of 2 triangles with 3 vertices each make 18. The label draws for all its
    // characters, so they add no calls of their own.
    EXPECT_EQ(draws()[0].count, 18);
    EXPECT_EQ(draws()[0].texture, label->getTexture()->getName());
}

TEST_F(SpriteTest, AtlasListAddsItsFramesOnItsTexture) {
    writePng("ui/atlas.png", solid(16, 16, 0, 0, 0, 255), true);
    writeFile(bundlePath() / "ui/atlas.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
              "<key>frames</key><dict>\n"
              "<key>ok.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string>"
              "<key>offset</key><string>{1,-1}</string><key>rotated</key><false/>"
              "<key>sourceSize</key><string>{5,6}</string></dict>\n"
              "<key>turned.png</key><dict><key>frame</key><string>{{8,0},{4,2}}</string>"
              "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
              "<key>sourceSize</key><string>{4,2}</string></dict>\n"
              "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer>"
              "<key>textureFileName</key><string>atlas.png</string></dict>\n</dict></plist>\n");
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // Needs no texture argument: the list's metadata names it.
    cache->addSpriteFramesWithFile("ui/atlas.plist");
    CCSpriteFrame* ok = cache->spriteFrameByName("ok.png");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getRect(), CCRect(1, 2, 3, 4));
    EXPECT_EQ(ok->getOffset(), CCPoint(1, -1));
    EXPECT_EQ(ok->getOriginalSize(), CCSize(5, 6));
    EXPECT_FALSE(ok->isRotated());
    // The list says only "atlas.png"; the name is taken relative to the folder of the list, hence
    // the key with "ui/".
    EXPECT_EQ(ok->getTexture(), CCTextureCache::sharedTextureCache()->textureForKey("ui/atlas.png"));
    ASSERT_NE(cache->spriteFrameByName("turned.png"), nullptr);
    EXPECT_TRUE(cache->spriteFrameByName("turned.png")->isRotated());

    // A list that doesn't exist is passed over and adds no frames.
    cache->addSpriteFramesWithFile("ui/missing.plist");
    EXPECT_EQ(cache->spriteFrameByName("missing.png"), nullptr);
}

}  // namespace
