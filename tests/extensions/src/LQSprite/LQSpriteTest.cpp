/*
 * Checks the pixel edits of the sprite and its mutable texture on two sides: the bytes held in
 * memory and the bytes last uploaded to the recorded GL texture. An edit changes the first and
 * must then upload, so many tests compare both. The sprite's state decides what the next call
 * does: a highlight is not repeated until a restore, and a restore brings back the original bytes
 * only after a highlight or a gray. Sprites come either from a PNG in the bundle or from raw
 * bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CCTexture2D.h"
#include "GLStateRecorder.h"
#include "ccGLStateCache.h"
#include "extensions/src/LQSprite/CCTexture2DMutable.h"
#include "extensions/src/LQSprite/LQSprite.h"
#include "tests/runtime/engine/graphics/GraphicsFixture.h"

using cocos2d::ccColor4B;
using cocos2d::CCPoint;

namespace {

struct Rgba {
    int r, g, b, a;
};

void expectColor(const ccColor4B& color, const Rgba& expected, const std::string& name) {
    EXPECT_EQ(color.r, expected.r) << name;
    EXPECT_EQ(color.g, expected.g) << name;
    EXPECT_EQ(color.b, expected.b) << name;
    EXPECT_EQ(color.a, expected.a) << name;
}

class LQSpriteTest : public GraphicsFixture {
protected:
    // A sprite on exactly these RGBA bytes (top row first), with no decoder in between.
    static LQSprite* spriteOn(const std::vector<unsigned char>& rgba, unsigned int wide, unsigned int high) {
        auto* texture = new CCTexture2DMutable();
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // only recorded here and callers check the sprite for null.
        EXPECT_TRUE(
            texture->initWithPixels(rgba.data(), cocos2d::kCCTexture2DPixelFormat_RGBA8888, wide, high));
        LQSprite* sprite = LQSprite::createWithMutableTexture(texture);
        // Gives up the reference from new; the sprite's own reference keeps the texture alive for
        // the helpers below.
        texture->release();
        return sprite;
    }
    // Finds the recorded GL object by the texture's current name, so it must be called again after
    // an edit or a texture change to be sure of fresh values.
    static const cocos2d::GLTextureObject& uploaded(LQSprite* sprite) {
        return *cocos2d::GLStateRecorder::shared().texture(sprite->getMutableTexture()->getName());
    }
    static std::vector<unsigned char> currentBytes(LQSprite* sprite) {
        const auto* data = static_cast<const unsigned char*>(sprite->getMutableTexture()->getTexData());
        // Copies the bytes, so a result taken before an edit does not change with it.
        return {data, data + sprite->getMutableTexture()->getDataLength()};
    }
};

TEST_F(LQSpriteTest, PixelsReadFromTheBottomLeftOfTheDecodedFile) {
    // Top row: (10,20,30) (40,50,60); bottom row: (70,80,90) and a transparent pixel.
    Pixels pixels{2, 2, {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 0, 0, 0, 0}};
    writePng("four.png", pixels, true);
    LQSprite* sprite = LQSprite::create("four.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getMutableTexture()->getPixelFormat(), cocos2d::kCCTexture2DPixelFormat_RGBA8888);

    struct Case {
        const char* name;
        CCPoint point;
        Rgba expected;
        bool selected;
    };
    // Rows are stored top first but y counts from the bottom: in this picture of height 2, y = 1
    // reads stored row 2 - 1 - 1 = 0. Fractions round down, so (1.5, 1.99) is pixel (1, 1). Valid
    // points run from 0 up to but not including the size; -0.5 must count as outside and not be
    // cut to 0.
    const Case cases[] = {
        {"origin is the bottom-left", CCPoint(0, 0), {70, 80, 90, 255}, true},
        {"bottom-right is transparent", CCPoint(1, 0), {0, 0, 0, 0}, false},
        {"top-left", CCPoint(0, 1), {10, 20, 30, 255}, true},
        {"fractional point in the bottom row", CCPoint(0.9f, 0.5f), {70, 80, 90, 255}, true},
        {"fractional point in the top row", CCPoint(1.5f, 1.99f), {40, 50, 60, 255}, true},
        {"x at the width", CCPoint(2, 0), {0, 0, 0, 0}, false},
        {"y at the height", CCPoint(0, 2), {0, 0, 0, 0}, false},
        {"negative x", CCPoint(-0.5f, 0), {0, 0, 0, 0}, false},
        {"negative y", CCPoint(0, -1), {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        expectColor(sprite->pixelAt(c.point), c.expected, c.name);
        EXPECT_EQ(sprite->isSelected(c.point), c.selected) << c.name;
    }
}

TEST_F(LQSpriteTest, AnOpaquePictureKeepsFourBytePixelsSoItsHitsAndEditsWork) {
    writePng("opaque.png", solid(3, 2, 100, 150, 200, 255), false);
    LQSprite* sprite = LQSprite::create("opaque.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getMutableTexture()->getPixelFormat(), cocos2d::kCCTexture2DPixelFormat_RGBA8888);
    // Four bytes per pixel even without transparency: 24 in all. With three, the alpha that hit
    // tests and edits rely on would have no place.
    EXPECT_EQ(sprite->getMutableTexture()->getDataLength(), 3u * 2u * 4u);
    EXPECT_TRUE(sprite->isSelected(CCPoint(2, 1)));

    sprite->setGray();
    expectColor(sprite->pixelAt(CCPoint(2, 1)), {140, 140, 140, 255}, "gray");
    sprite->restore();
    expectColor(sprite->pixelAt(CCPoint(2, 1)), {100, 150, 200, 255}, "restored");
    // Restoring has to upload as well, or the screen would keep the gray picture.
    EXPECT_EQ(uploaded(sprite).pixels, currentBytes(sprite));
}

TEST_F(LQSpriteTest, PixelsOfEveryFormatDecodeByTheirTable) {
    struct Case {
        const char* name;
        cocos2d::CCTexture2DPixelFormat format;
        std::vector<unsigned char> bytes;
        Rgba expected;
        GLenum uploadFormat;
        GLenum uploadType;
    };
    // Copies the value in the machine's own byte order, the order in which a 16-bit pixel is read
    // back.
    auto word = [](std::uint16_t value) {
        std::vector<unsigned char> bytes(2);
        std::memcpy(bytes.data(), &value, 2);
        return bytes;
    };
    // Packed channels widen by shifting, without filling the low bits: five full bits give 31 × 8
    // = 248 and six give 63 × 4 = 252. Four-bit channels are multiplied by 17, so 0x1234 gives 17,
    // 34, 51, 68. In RGB5A1 the lowest bit is alpha, 0 or 255: 0x003E has all five blue bits set
    // and that bit clear. A format without an alpha channel reads as 255.
    const Case cases[] = {
        {"RGBA8888",
         cocos2d::kCCTexture2DPixelFormat_RGBA8888,
         {1, 2, 3, 4},
         {1, 2, 3, 4},
         GL_RGBA,
         GL_UNSIGNED_BYTE},
        {"RGB565 green",
         cocos2d::kCCTexture2DPixelFormat_RGB565,
         word(0x07E0),
         {0, 252, 0, 255},
         GL_RGB,
         GL_UNSIGNED_SHORT_5_6_5},
        {"RGB565 magenta",
         cocos2d::kCCTexture2DPixelFormat_RGB565,
         word(0xF81F),
         {248, 0, 248, 255},
         GL_RGB,
         GL_UNSIGNED_SHORT_5_6_5},
        {"A8", cocos2d::kCCTexture2DPixelFormat_A8, {77}, {255, 255, 255, 77}, GL_ALPHA, GL_UNSIGNED_BYTE},
        {"RGBA4444",
         cocos2d::kCCTexture2DPixelFormat_RGBA4444,
         word(0x1234),
         {17, 34, 51, 68},
         GL_RGBA,
         GL_UNSIGNED_SHORT_4_4_4_4},
        {"RGB5A1 opaque red",
         cocos2d::kCCTexture2DPixelFormat_RGB5A1,
         word(0xF801),
         {248, 0, 0, 255},
         GL_RGBA,
         GL_UNSIGNED_SHORT_5_5_5_1},
        {"RGB5A1 transparent blue",
         cocos2d::kCCTexture2DPixelFormat_RGB5A1,
         word(0x003E),
         {0, 0, 248, 0},
         GL_RGBA,
         GL_UNSIGNED_SHORT_5_5_5_1},
        {"RGB888 has no table", cocos2d::kCCTexture2DPixelFormat_RGB888, {9, 9, 9}, {0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        auto* texture = new CCTexture2DMutable();
        ASSERT_TRUE(texture->initWithPixels(c.bytes.data(), c.format, 1, 1)) << c.name;
        expectColor(texture->pixelAt(CCPoint(0, 0)), c.expected, c.name);
        // A zero upload format marks the row whose pixels cannot be decoded; its upload is not
        // checked.
        if (c.uploadFormat != 0) {
            const unsigned int before =
                cocos2d::GLStateRecorder::shared().texture(texture->getName())->uploadCount;
            // Nothing was edited, yet the texture's own restore uploads once more, which shows the
            // format, type and bytes handed to GL.
            texture->restore();
            const cocos2d::GLTextureObject& object =
                *cocos2d::GLStateRecorder::shared().texture(texture->getName());
            EXPECT_EQ(object.uploadCount, before + 1) << c.name;
            EXPECT_EQ(object.format, c.uploadFormat) << c.name;
            EXPECT_EQ(object.type, c.uploadType) << c.name;
            EXPECT_EQ(object.pixels, c.bytes) << c.name;
        }
        texture->release();
    }
}

TEST_F(LQSpriteTest, HighlightBrightensVisiblePixelsOnceUntilRestored) {
    LQSprite* sprite = spriteOn({200, 100, 10, 255, 50, 60, 70, 0}, 2, 1);
    ASSERT_NE(sprite, nullptr);
    const unsigned int uploadsBefore = uploaded(sprite).uploadCount;

    sprite->setHighlight();
    EXPECT_EQ(sprite->getState(), LQSprite::kStateHighlighted);
    // Each colour channel gains 80: 200 stops at 255, 100 becomes 180 and 10 becomes 90. The
    // second pixel has alpha 0 and keeps its colour.
    EXPECT_EQ(currentBytes(sprite), (std::vector<unsigned char>{255, 180, 90, 255, 50, 60, 70, 0}));
    EXPECT_EQ(uploaded(sprite).uploadCount, uploadsBefore + 1);
    EXPECT_EQ(uploaded(sprite).pixels, currentBytes(sprite));

    // If this call were applied, green would go from 180 to 200. It must not cost an upload
    // either.
    sprite->setHighlight(20);
    EXPECT_EQ(currentBytes(sprite)[1], 180) << "a second highlight changes nothing";
    EXPECT_EQ(uploaded(sprite).uploadCount, uploadsBefore + 1);

    sprite->restore();
    EXPECT_EQ(sprite->getState(), LQSprite::kStateOriginal);
    EXPECT_EQ(currentBytes(sprite), (std::vector<unsigned char>{200, 100, 10, 255, 50, 60, 70, 0}));

    // A darkening amount stops at black; a dark channel does not wrap to white.
    sprite->setHighlight(-50);
    // 200 - 50 = 150 and 100 - 50 = 50, while 10 - 50 is held at 0.
    EXPECT_EQ(currentBytes(sprite), (std::vector<unsigned char>{150, 50, 0, 255, 50, 60, 70, 0}));
}

TEST_F(LQSpriteTest, GrayWeighsInSinglePrecision) {
    // (61, 184, 24) is 92 in single precision and 93 in double.
    LQSprite* sprite = spriteOn({100, 150, 200, 255, 61, 184, 24, 255, 9, 9, 9, 0}, 3, 1);
    ASSERT_NE(sprite, nullptr);
    sprite->setGray();
    EXPECT_EQ(currentBytes(sprite),
              (std::vector<unsigned char>{140, 140, 140, 255, 92, 92, 92, 255, 9, 9, 9, 0}));
    EXPECT_EQ(sprite->getState(), LQSprite::kStateGray);

    // Highlighting the gray picture brightens the gray.
    sprite->setHighlight(10);
    EXPECT_EQ(currentBytes(sprite)[0], 150);
}

TEST_F(LQSpriteTest, DiamondCutClearsTheCornersAndKeepsTheCentre) {
    writePng("square.png", solid(8, 8, 10, 20, 30, 255), true);
    LQSprite* sprite = LQSprite::create("square.png");
    ASSERT_NE(sprite, nullptr);

    sprite->drawQuad(0, 1, 1, 1, 1);
    EXPECT_TRUE(sprite->isSelected(CCPoint(0, 0))) << "an extent below 1 cuts nothing";

    const unsigned int uploadsBefore = uploaded(sprite).uploadCount;
    // All extents are 1, so the cut applies, with a single upload for the whole picture.
    sprite->drawQuad(1, 1, 1, 1, 1);
    EXPECT_EQ(uploaded(sprite).uploadCount, uploadsBefore + 1);
    for (const CCPoint& corner : {CCPoint(0, 0), CCPoint(7, 0), CCPoint(0, 7), CCPoint(7, 7)}) {
        EXPECT_FALSE(sprite->isSelected(corner)) << corner.x << "," << corner.y;
    }
    EXPECT_TRUE(sprite->isSelected(CCPoint(4, 4)));
    EXPECT_TRUE(sprite->isSelected(CCPoint(3, 3)));
    // The colour of a cut pixel stays; only its alpha goes.
    expectColor(sprite->pixelAt(CCPoint(7, 7)), {10, 20, 30, 0}, "cut corner");
    EXPECT_EQ(sprite->getState(), LQSprite::kStateOriginal);

    // The cut leaves the state at original, and a restore in that state does nothing. setGray
    // changes the state, so the next restore brings back the bytes from before the cut, alpha
    // included.
    sprite->restore();
    EXPECT_FALSE(sprite->isSelected(CCPoint(0, 0))) << "restore after a cut alone keeps it";
    sprite->setGray();
    sprite->restore();
    EXPECT_TRUE(sprite->isSelected(CCPoint(0, 0))) << "restore after a gray also undoes the cut";
}

TEST_F(LQSpriteTest, UploadsLeaveTheBindingCacheTruthfulAndReadRowsExactly) {
    // 3 pixels of 4 bytes: a 12-byte row, which an alignment of 8 would over-read.
    LQSprite* sprite = spriteOn(std::vector<unsigned char>(3 * 3 * 4, 255), 3, 3);
    ASSERT_NE(sprite, nullptr);
    // At an alignment of 8 each 12-byte row is padded to 16, so three rows would take 16 + 16 + 12
    // = 44 bytes from a buffer of 36. The upload has to set its own alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    sprite->setHighlight();
    cocos2d::GLStateRecorder& gl = cocos2d::GLStateRecorder::shared();
    EXPECT_EQ(gl.unpackAlignment(), 4);
    EXPECT_EQ(gl.boundTexture(0), sprite->getMutableTexture()->getName());
    // The engine skips a bind when its cache says the texture is already bound, so a cache that
    // disagrees with GL would make later draws use the wrong texture.
    EXPECT_EQ(cocos2d::ccGLBoundTexture2DForTesting(0), gl.boundTexture(0));
}

TEST_F(LQSpriteTest, NoFileOrAnUndecodableOneNeverCrashes) {
    EXPECT_EQ(LQSprite::create(nullptr), nullptr);

    writeFile(bundlePath() / "broken.png", "not a picture");
    LQSprite* sprite = LQSprite::create("broken.png");
    ASSERT_NE(sprite, nullptr) << "a file that cannot be decoded still gives a sprite";
    expectColor(sprite->pixelAt(CCPoint(0, 0)), {0, 0, 0, 0}, "no pixels");
    EXPECT_FALSE(sprite->isSelected(CCPoint(0, 0)));
    // These calls have no pixels to work on; getting past them is the check.
    sprite->setGray();
    sprite->setHighlight();
    sprite->drawQuad(1, 1, 1, 1, 1);
    sprite->restore();

    writePng("next.png", solid(4, 4, 1, 2, 3, 255), true);
    // A null name must leave the sprite usable, so that the next call can still give it a picture.
    sprite->setNewTexture(nullptr);
    sprite->setNewTexture("next.png");
    EXPECT_EQ(sprite->getState(), LQSprite::kStateOriginal);
    // The texture the base sprite draws and the one being edited must be the same object, or edits
    // would not show.
    EXPECT_EQ(sprite->getTexture(), sprite->getMutableTexture());
    // (3, 3) is the last pixel of the 4 × 4 picture. It is hit although the content width is still
    // 0, so hit tests go by the texture's size.
    EXPECT_TRUE(sprite->isSelected(CCPoint(3, 3)));
    EXPECT_EQ(sprite->getContentSize().width, 0.0f) << "the texture rectangle is kept";
}

}  // namespace
