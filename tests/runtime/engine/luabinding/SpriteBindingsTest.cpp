#include <gtest/gtest.h>

#include <string>

#include "LuaHostFixture.h"

namespace {

using SpriteBindings = LuaHostFixture;

TEST_F(SpriteBindings, SpritesAreMadeAndDrivenFromLua) {
    ASSERT_TRUE(run(R"(
        sprite = CCSprite:create()
        kind = tolua.type(sprite)
        sprite:setColor(ccc3(10, 20, 30))
        red = sprite:getColor().r
        sprite:setOpacity(128.9)
        opacity = sprite:getOpacity()
        sprite:setFlipX(true)
        flipped = sprite:isFlipX()
        sprite:setTag(5)
        tag = sprite:getTag()
        missing = CCSprite:create('no such image.png') == nil
        unnamed = CCSprite:create(nil) == nil
        unknownFrame = CCSprite:createWithSpriteFrameName('no frame') == nil
    )"));
    EXPECT_EQ(globalString("kind"), "CCSprite");
    EXPECT_EQ(globalNumber("red"), 10);
    EXPECT_EQ(globalNumber("opacity"), 128);
    EXPECT_TRUE(globalBoolean("flipped"));
    EXPECT_EQ(globalNumber("tag"), 5) << "CCNode's calls reach sprites";
    EXPECT_TRUE(globalBoolean("missing"));
    EXPECT_TRUE(globalBoolean("unnamed"));
    EXPECT_TRUE(globalBoolean("unknownFrame"));

    ASSERT_TRUE(run("ok, message = pcall(function() CCSprite:create('a.png', nil) end)"));
    EXPECT_NE(globalString("message").find(
                  "error in function 'create'.\n     argument #3 is 'nil'; 'value' expected."),
              std::string::npos)
        << "the first form of the chain reports: " << globalString("message");
}

TEST_F(SpriteBindings, LabelsAreMadeFromLuaAndMissingFontsMakeNone) {
    ASSERT_TRUE(run(R"(
        local label = CCLabelTTF:create('hello', 'Arial', 20)
        kind = tolua.type(label)
        label:setString(nil)
        emptied = label:getString()
        label:setString('again')
        text = label:getString()
        font = label:getFontName()
        size = label:getFontSize()
        boxed = tolua.type(CCLabelTTF:create('a', 'Arial', 12, CCSizeMake(100, 20), 1))
        noFont = CCLabelBMFont:create('x', 'missing.fnt') == nil
        noFile = CCLabelBMFont:create('x', nil) == nil
        local bitmap = CCLabelBMFont:create()
        bitmapKind = tolua.type(bitmap)
        bitmap:setColor(ccc3(1, 2, 3))
        green = bitmap:getColor().g
        noBatch = CCSpriteBatchNode:create('missing.png') == nil
    )"));
    EXPECT_EQ(globalString("kind"), "CCLabelTTF");
    EXPECT_EQ(globalString("emptied"), "") << "a nil text is the empty text";
    EXPECT_EQ(globalString("text"), "again");
    EXPECT_EQ(globalString("font"), "Arial");
    EXPECT_EQ(globalNumber("size"), 20);
    EXPECT_EQ(globalString("boxed"), "CCLabelTTF");
    EXPECT_TRUE(globalBoolean("noFont"));
    EXPECT_TRUE(globalBoolean("noFile"));
    EXPECT_EQ(globalString("bitmapKind"), "CCLabelBMFont");
    EXPECT_EQ(globalNumber("green"), 2);
    EXPECT_TRUE(globalBoolean("noBatch"));
}

}  // namespace
