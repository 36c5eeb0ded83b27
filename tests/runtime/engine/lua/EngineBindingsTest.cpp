/*
 * Drives the engine through its Lua bindings and checks the outcome from both sides. Each test
 * runs chunks of script, which leave their results in Lua globals because a chunk's locals are
 * gone when it ends; the C++ side then reads those globals or asks the native singletons directly.
 * The tests cover scene life cycle, argument checking, number conversion, value types, and
 * settings and files.
 */
#include <string>

#include "CCLuaEngine.h"
#include "LuaHostFixture.h"
#include "cocos2d.h"

using namespace cocos2d;

namespace {

using EngineBindings = LuaHostFixture;

TEST_F(EngineBindings, ASceneBuiltInLuaRunsWithTheDirector) {
    // The scene and the event list are globals because later chunks compare against them. The tags
    // 1 and 7 are how both sides find the layer and the sprite again.
    ASSERT_TRUE(run(R"(
        events = {}
        scene = CCScene:create()
        local layer = CCLayer:create()
        local sprite = CCNode:create()
        sprite:setPosition(10, 20)
        sprite:setContentSize(CCSizeMake(30, 40))
        sprite:setAnchorPoint(ccp(0, 0))
        sprite:registerScriptHandler(function(event) events[#events + 1] = event end)
        layer:addChild(sprite, 2, 7)
        layer:addChild(CCNode:create(), -1)
        scene:addChild(layer, 0, 1)
        CCDirector:sharedDirector():runWithScene(scene)
    )"));
    CCDirector* director = CCDirector::sharedDirector();
    // The scene takes over and is drawn within the first loop already, so two loops give the
    // sprite a visit count of 2.
    director->mainLoop();
    director->mainLoop();

    CCScene* running = director->getRunningScene();
    ASSERT_NE(running, nullptr);
    CCNode* layer = running->getChildByTag(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 2u);
    CCNode* sprite = layer->getChildByTag(7);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), CCPoint(10, 20));
    EXPECT_EQ(sprite->getZOrder(), 2);
    EXPECT_EQ(sprite->getVisitCount(), 2u);

    // The native object must come back as the same Lua value, hence rawequal, which bypasses any
    // equality metamethod. The parent must also show its real class, CCLayer, and not just CCNode.
    ASSERT_TRUE(run(R"(
        local director = CCDirector:sharedDirector()
        local sprite = director:getRunningScene():getChildByTag(1):getChildByTag(7)
        sameScene = rawequal(director:getRunningScene(), scene)
        running = sprite:isRunning()
        x, y = sprite:getPosition()
        box = sprite:boundingBox()
        width = box.size.width
        parentKind = tolua.type(sprite:getParent())
        firstEvent = events[1]
    )"));
    EXPECT_TRUE(globalBoolean("sameScene"));
    EXPECT_TRUE(globalBoolean("running"));
    EXPECT_EQ(globalNumber("x"), 10);
    EXPECT_EQ(globalNumber("y"), 20);
    EXPECT_EQ(globalNumber("width"), 30);
    EXPECT_EQ(globalString("parentKind"), "CCLayer");
    EXPECT_EQ(globalString("firstEvent"), "enter");

    // The replacement waits for the next main loop, which is where the old scene's nodes get their
    // exit and cleanup events.
    ASSERT_TRUE(run("CCDirector:sharedDirector():replaceScene(CCScene:create())"));
    director->mainLoop();
    ASSERT_TRUE(run("all = table.concat(events, ',')"));
    EXPECT_EQ(globalString("all"), "enter,enterTransitionFinish,exitTransitionStart,exit,cleanup");
}

TEST_F(EngineBindings, ArgumentsAreCheckedBeforeAnythingIsCalled) {
    ASSERT_TRUE(run("node = CCNode:create()"));
    struct Case {
        const char* name;
        const char* call;
        const char* message;
    };
    // The object before the colon counts as argument 1, so the surplus value in setTag(1, 2) is
    // reported as argument 3. Calling create with a dot leaves the class out, and the string takes
    // its place as argument 1.
    const Case cases[] = {
        {"factory without its class", "CCNode.create('name')",
         "error in function 'create'.\n     argument #1 is 'string'; 'CCNode' expected."},
        {"one argument too many", "node:setTag(1, 2)", "argument #3 is 'number'; '[no object]' expected."},
        {"value type given nil", "node:setAnchorPoint(nil)", "argument #2 is 'nil'; 'value' expected."},
        {"number given text", "node:setScale('big')", "error in function 'setScale'."},
        {"wrong class", "CCDirector:sharedDirector():runWithScene(node)", "'CCScene' expected."},
        {"not a function", "node:registerScriptHandler(3)", "'[not function]' expected."},
        {"nil self", "CCNode.getTag(nil)", "invalid 'self' in function 'getTag'"},
        {"overloads all failing", "node:setPosition('a')", "error in function 'setPosition'."},
    };
    for (const Case& c : cases) {
        // The pcall inside the script catches the error, so the chunk itself succeeds and the
        // message is left in a global to inspect.
        ASSERT_TRUE(run(std::string("ok, message = pcall(function() ") + c.call + " end)")) << c.name;
        EXPECT_FALSE(globalBoolean("ok")) << c.name;
        // Searching for a part of the message leaves room for other text around it.
        EXPECT_NE(globalString("message").find(c.message), std::string::npos)
            << c.name << ": " << globalString("message");
    }
    // A nil object reaches the native call as null, which refuses it.
    EXPECT_TRUE(run("node:addChild(nil); count = node:getChildrenCount()"));
    EXPECT_EQ(globalNumber("count"), 0);
}

TEST_F(EngineBindings, NumbersConvertAsTheParametersTakeThem) {
    ASSERT_TRUE(run(R"(
        node = CCNode:create()
        node:setTag(0.85); tag = node:getTag()
        node:setTag(-2.9); negativeTag = node:getTag()
        node:setScale(0.85); scale = node:getScale()
        node:setTag('12'); textTag = node:getTag()
    )"));
    // An integer parameter drops the fraction towards zero: 0.85 becomes 0, and -2.9 becomes -2
    // rather than -3.
    EXPECT_EQ(globalNumber("tag"), 0);
    EXPECT_EQ(globalNumber("negativeTag"), -2);
    // The scale is stored as a float while Lua numbers are doubles, so the value comes back as
    // 0.85f widened, which isn't equal to 0.85.
    EXPECT_EQ(globalNumber("scale"), double(0.85f));
    // Text that reads as a number is accepted, as Lua itself does in arithmetic.
    EXPECT_EQ(globalNumber("textTag"), 12);
}

TEST_F(EngineBindings, ValueTypesAreScriptValues) {
    // Values can be made by helper, by calling the class, or with new. A colour channel keeps the
    // low byte, so 300 becomes 300 - 256 = 44. After its origin moves to (9, 8), the 3 by 4
    // rectangle spans x 9 to 12 and y 8 to 12, which holds (10, 9). A deleted value must be
    // refused as an argument, so the last pcall yields false.
    ASSERT_TRUE(run(R"(
        local p = ccp(1.5, 2)
        local called = CCPoint(3, 4)
        local made = CCPoint:new(5, 6)
        local rect = CCRectMake(1, 2, 3, 4)
        local color = ccc3(255, 128, 300)
        local color4 = ccc4(1, 2, 3, 4)
        rect.origin = ccp(9, 8)
        local size = CCSizeMake(7, 6)
        size.width = 70
        checked = p.x == 1.5 and p.y == 2 and called.y == 4 and made.x == 5
            and rect.origin.x == 9 and rect.size.height == 4 and size.width == 70
            and color.r == 255 and color.g == 128 and color.b == 44 and color4.a == 4
            and rect:containsPoint(ccp(10, 9)) and not rect:containsPoint(ccp(0, 0))
            and tolua.type(p) == 'CCPoint'
        made:delete()
        afterDelete = pcall(function() return CCNode:create():setPosition(made) end)
    )"));
    EXPECT_TRUE(globalBoolean("checked"));
    EXPECT_FALSE(globalBoolean("afterDelete"));
}

TEST_F(EngineBindings, SettingsAndFilesThroughTheirSingletons) {
    const std::string existing = writeFile("res/data.txt", "data");
    // The path goes in as a global rather than being pasted into the script text, so no character
    // in it needs escaping.
    lua_pushstring(L(), existing.c_str());
    lua_setglobal(L(), "existing");
    ASSERT_TRUE(run(R"(
        local defaults = CCUserDefault:sharedUserDefault()
        defaults:setStringForKey('AUDIOMGR_ISBGMUSICKEY', 'no')
        defaults:setIntegerForKey('level', 12)
        defaults:setBoolForKey('vip', true)
        defaults:setDoubleForKey('ratio', 0.125)
        defaults:flush()
        text = defaults:getStringForKey('AUDIOMGR_ISBGMUSICKEY')
        fallback = defaults:getStringForKey('missing', 'fallback')
        level = defaults:getIntegerForKey('level')
        vip = defaults:getBoolForKey('vip')
        ratio = defaults:getDoubleForKey('ratio')

        local files = CCFileUtils:sharedFileUtils()
        found = files:fullPathForFilename(existing)
        notFound = files:fullPathForFilename('no/such/file.png')
        exists = files:isFileExist(existing)
        writable = files:getWritablePath()
    )"));
    EXPECT_EQ(globalString("text"), "no");
    EXPECT_EQ(globalString("fallback"), "fallback");
    EXPECT_EQ(globalNumber("level"), 12);
    EXPECT_TRUE(globalBoolean("vip"));
    // 0.125 is a power of two and survives storage exactly, which makes the plain comparison
    // sound.
    EXPECT_EQ(globalNumber("ratio"), 0.125);
    // The native singleton must see what the script stored, which shows that both sides share one
    // set of settings.
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("level"), 12);
    EXPECT_EQ(globalString("found"), existing);
    // A file that isn't found gives back the name unchanged, not an empty string.
    EXPECT_EQ(globalString("notFound"), "no/such/file.png");
    EXPECT_TRUE(globalBoolean("exists"));
    // The closing slash lets a script append a file name directly.
    EXPECT_EQ(globalString("writable").back(), '/');
}

}  // namespace
