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

}  // namespace
