/*
 * Drives the sprite from Lua scripts and reads the results back through script globals. The
 * binding is opened in SetUp after the base fixture, and a test writes its picture before the
 * script that loads it. One test follows pixel values through a chain of edits; the other checks
 * that a bad call raises an error naming the method.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "extensions/luabinding/LQSprite_luabinding.h"
#include "tests/extensions/luabinding/ModuleFixture.h"

namespace {

class LQSpriteBindingTest : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        ASSERT_TRUE(open(luaopen_LQSprite_luabinding));
    }
    // A 2 × 1 picture: an opaque (100, 150, 200) pixel, then a transparent one.
    void writePicture(const char* name) const {
        std::vector<unsigned char> rgba = {100, 150, 200, 255, 0, 0, 0, 0};
        png_image image;
        // libpng's simplified interface needs the structure zeroed and its version set before use.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = 2;
        image.height = 1;
        image.format = PNG_FORMAT_RGBA;
        ASSERT_NE(png_image_write_to_file(&image, (bundlePath() / name).c_str(), 0, rgba.data(), 0, nullptr),
                  0);
    }
};

TEST_F(LQSpriteBindingTest, ScriptsReadHitTestAndEditTheSprite) {
    writePicture("button.png");
    // The order of edits matters: restore comes before setGray, so the gray is made from (100,
    // 150, 200) and not from the highlighted colour. The new texture then starts from the file
    // again, with red back at 100.
    ASSERT_TRUE(run(R"(
        local sprite = LQSprite:create("button.png")
        isSprite = tolua.type(sprite) == "LQSprite"
        local colour = sprite:pixelAt(ccp(0, 0))
        firstRed, firstAlpha = colour.r, colour.a
        hitOpaque = sprite:isSelected(ccp(0.5, 0.5))
        hitTransparent = sprite:isSelected(ccp(1, 0))
        sprite:setHighlight()
        highlightedBlue = sprite:pixelAt(ccp(0, 0)).b
        sprite:restore()
        sprite:setGray()
        grayRed = sprite:pixelAt(ccp(0, 0)).r
        sprite:drawQuad(1, 1, 1, 1, 1)
        sprite:setNewTexture("button.png")
        newRed = sprite:pixelAt(ccp(0, 0)).r
        missing = LQSprite:create(nil) == nil
    )"));
    EXPECT_TRUE(boolean("isSprite"));
    EXPECT_EQ(number("firstRed"), 100);
    EXPECT_EQ(number("firstAlpha"), 255);
    EXPECT_TRUE(boolean("hitOpaque"));
    EXPECT_FALSE(boolean("hitTransparent"));
    // The default highlight adds 80, and 200 + 80 stops at 255.
    EXPECT_EQ(number("highlightedBlue"), 255);
    EXPECT_EQ(number("grayRed"), 140);
    EXPECT_EQ(number("newRed"), 100);
    EXPECT_TRUE(boolean("missing"));
}

TEST_F(LQSpriteBindingTest, ArgumentErrorsFollowTheConventions) {
    writePicture("button.png");
    // The sprite is a global here, because each statement below runs as a separate script.
    ASSERT_TRUE(run(R"(sprite = LQSprite:create("button.png"))"));
    struct Case {
        const char* statement;
        const char* callName;
    };
    // The cases cover an explicit nil argument, a missing fifth number and a nil receiver.
    const Case cases[] = {
        {"sprite:setHighlight(nil)", "setHighlight"},
        {"sprite:pixelAt(nil)", "pixelAt"},
        {"sprite:drawQuad(1, 1, 1, 1)", "drawQuad"},
        {"LQSprite.setGray(nil)", "setGray"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(errorOf(c.statement).find(std::string("'") + c.callName + "'"), std::string::npos)
            << c.statement << ": " << errorOf(c.statement);
    }
}

}  // namespace
