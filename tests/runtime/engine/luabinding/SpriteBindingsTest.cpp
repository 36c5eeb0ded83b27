/*
 * Exercises sprites, labels, batch nodes and menus through their Lua bindings. The scripts build
 * objects, set properties and read them back, and factories that lack a usable image, font or item
 * are expected to answer nil instead of raising an error. Argument errors are caught with pcall,
 * and the last test looks into the Lua registry to count the handlers still held.
 */
#include <gtest/gtest.h>

#include <string>

#include "LuaHostFixture.h"

namespace {

using SpriteBindings = LuaHostFixture;

TEST_F(SpriteBindings, SpritesAreMadeAndDrivenFromLua) {
    // The failing factories are compared with nil inside Lua, so each global holds a boolean and a
    // missing image does not end the chunk.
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
    // The fraction is cut off, not rounded: 128.9 becomes 128.
    EXPECT_EQ(globalNumber("opacity"), 128);
    EXPECT_TRUE(globalBoolean("flipped"));
    EXPECT_EQ(globalNumber("tag"), 5) << "CCNode's calls reach sprites";
    EXPECT_TRUE(globalBoolean("missing"));
    EXPECT_TRUE(globalBoolean("unnamed"));
    EXPECT_TRUE(globalBoolean("unknownFrame"));

    // The explicit nil counts as an argument, and the class before the colon is argument 1, so
    // 'a.png' is 2 and the nil is 3. pcall keeps the error inside the chunk, which lets run
    // succeed and leaves the text in message.
    ASSERT_TRUE(run("ok, message = pcall(function() CCSprite:create('a.png', nil) end)"));
    EXPECT_NE(globalString("message").find(
                  "error in function 'create'.\n     argument #3 is 'nil'; 'value' expected."),
              std::string::npos)
        << "the first form of the chain reports: " << globalString("message");
}

TEST_F(SpriteBindings, LabelsAreMadeFromLuaAndMissingFontsMakeNone) {
    // The label is emptied with nil first and then given a new text, which shows that it stays
    // usable afterwards. Creating a bitmap label without arguments works, whereas naming a font
    // file that is missing or nil gives no label.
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

TEST_F(SpriteBindings, MenusTakeOnlyItemsAndItemsKeepOneTapHandler) {
    // The same array serves twice: with only the item in it a menu is made, and once a string has
    // been added the next call gives nil. item is global because the chunk that registers its tap
    // handlers runs separately.
    ASSERT_TRUE(run(R"(
        local label = CCLabelTTF:create('go', 'Arial', 20)
        item = CCMenuItemLabel:create(label)
        itemKind = tolua.type(item)
        sameLabel = rawequal(item:getLabel(), label)
        local items = CCArray:create()
        items:addObject(item)
        menu = CCMenu:createWithArray(items)
        menuKind = tolua.type(menu)
        items:addObject(CCString:create('not an item'))
        mixed = CCMenu:createWithArray(items) == nil
        noLabel = CCMenuItemLabel:create(nil) == nil
        sprites = tolua.type(CCMenuItemSprite:create(CCSprite:create(), CCSprite:create()))
        noImage = CCMenuItemImage:create(nil, nil) == nil
    )"));
    EXPECT_EQ(globalString("itemKind"), "CCMenuItemLabel");
    EXPECT_TRUE(globalBoolean("sameLabel"));
    EXPECT_EQ(globalString("menuKind"), "CCMenu");
    EXPECT_TRUE(globalBoolean("mixed")) << "an array with a non-item makes no menu";
    EXPECT_TRUE(globalBoolean("noLabel"));
    EXPECT_EQ(globalString("sprites"), "CCMenuItemSprite");
    EXPECT_TRUE(globalBoolean("noImage"));

    ASSERT_TRUE(run(R"(
        item:registerScriptTapHandler(function() end)
        item:registerScriptTapHandler(function() end)
    )"));
    // This registry table holds the Lua functions that the engine keeps by reference id. The raw
    // lookup replaces the name on the stack with the table.
    lua_pushstring(L(), "toluafix_refid_function_mapping");
    lua_rawget(L(), LUA_REGISTRYINDEX);
    int live = 0;
    // lua_next takes the key off the stack and pushes the next key with its value. Popping just
    // the value leaves the key for the following step, and at the end lua_next has removed the key
    // too, so only the table remains to be popped below.
    for (lua_pushnil(L()); lua_next(L(), -2) != 0; lua_pop(L(), 1)) {
        ++live;
    }
    lua_pop(L(), 1);
    // Two registrations on one item leave a single entry. A count of 2 would mean that the first
    // function is still referenced and cannot be collected.
    EXPECT_EQ(live, 1) << "the replaced tap handler was released";
}

}  // namespace
