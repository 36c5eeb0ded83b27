/*
 * Tests two kinds of link between Lua and native code: integer ids that name Lua functions, and
 * userdata that stand for native objects. Ids come from toluafix_ref_function and end with
 * removeScriptHandler; they keep rising, even across a change of Lua state. Userdata are shared by
 * repeated pushes of an object and turn invalid when it is destroyed, so a script gets an error
 * instead of reaching a dead object.
 */
#include <string>
#include <typeinfo>

extern "C" {
#include "lauxlib.h"
}

#include "CCLuaEngine.h"
#include "LuaHostFixture.h"
#include "cocos2d.h"
#include "toluafix.h"

using namespace cocos2d;

namespace {

using ToluaFix = LuaHostFixture;

// Compiles the code and returns an id for it. The pop removes the chunk from the stack, but the
// reference just taken keeps it alive.
int refFunction(lua_State* L, const char* code) {
    luaL_loadstring(L, code);
    const int handler = toluafix_ref_function(L, -1, 0);
    lua_pop(L, 1);
    return handler;
}

TEST_F(ToluaFix, HandlerIdsAreNewForEveryFunctionTakenAndNeverReused) {
    luaL_loadstring(L(), "return 1");
    const int first = toluafix_ref_function(L(), -1, 0);
    const int sameFunctionAgain = toluafix_ref_function(L(), -1, 0);
    lua_pop(L(), 1);
    EXPECT_GT(first, 0);
    EXPECT_GT(sameFunctionAgain, first);

    stack()->removeScriptHandler(first);
    toluafix_get_function_by_refid(L(), first);
    EXPECT_TRUE(lua_isnil(L(), -1));
    lua_pop(L(), 1);
    toluafix_get_function_by_refid(L(), sameFunctionAgain);
    EXPECT_TRUE(lua_isfunction(L(), -1));
    lua_pop(L(), 1);

    const int afterRemoval = refFunction(L(), "return 2");
    EXPECT_GT(afterRemoval, sameFunctionAgain);

    // A new state continues the count: ids held from the old one never name a new function.
    CCLuaEngine::purgeDefaultEngineForTesting();
    EXPECT_GT(refFunction(L(), "return 3"), afterRemoval);

    // A value that is not a function gets 0, which lies below the valid ids.
    lua_pushnumber(L(), 5);
    EXPECT_EQ(toluafix_ref_function(L(), -1, 0), 0);
    lua_pop(L(), 1);
}

TEST_F(ToluaFix, ReallocatedHandlersNameTheSameFunction) {
    ASSERT_TRUE(run("calls = 0; function bump() calls = calls + 1 end"));
    lua_getglobal(L(), "bump");
    const int handler = toluafix_ref_function(L(), -1, 0);
    lua_pop(L(), 1);

    // The new id is a separate reference, so removing the old one leaves the function callable.
    // Reallocating the removed id then gives 0.
    const int reallocated = engine()->reallocateScriptHandler(handler);
    EXPECT_GT(reallocated, handler);
    engine()->removeScriptHandler(handler);
    stack()->executeFunctionByHandler(reallocated, 0);
    EXPECT_EQ(globalNumber("calls"), 1);
    EXPECT_EQ(engine()->reallocateScriptHandler(handler), 0);
}

TEST_F(ToluaFix, AnObjectPushedTwiceIsOneUserdataUntilItDies) {
    CCNode* node = CCNode::create();
    stack()->pushCCObject(node, "CCNode");
    lua_setglobal(L(), "first");
    stack()->pushCCObject(node, "CCNode");
    lua_setglobal(L(), "second");
    EXPECT_EQ(node->m_nLuaID, int(node->m_uID));

    ASSERT_TRUE(run("same = rawequal(first, second); tag = first:getTag()"));
    EXPECT_TRUE(globalBoolean("same"));
    EXPECT_EQ(globalNumber("tag"), kCCNodeTagInvalid);

    // The pushes took no reference of their own, so the node dies here although two Lua globals
    // still name it.
    drainPool();  // the node's last reference
    ASSERT_TRUE(run("ok, message = pcall(function() return first:getTag() end)"));
    EXPECT_FALSE(globalBoolean("ok"));
    EXPECT_NE(globalString("message").find("invalid 'self' in function 'getTag'"), std::string::npos);
}

TEST_F(ToluaFix, AnObjectThatOutlivedAnEarlierStateIsStillInvalidatedInTheNextOne) {
    // Created with new and not autoreleased, so the test holds the sole reference and the release
    // below destroys the node at once.
    CCNode* node = new CCNode();
    stack()->pushCCObject(node, "CCNode");
    lua_pop(L(), 1);
    CCLuaEngine::purgeDefaultEngineForTesting();
    CCScriptEngineManager::sharedManager()->setScriptEngine(CCLuaEngine::defaultEngine());

    // Pushing again has to enter the node in the new state as well; otherwise its death would
    // leave survivor looking valid.
    stack()->pushCCObject(node, "CCNode");
    lua_setglobal(L(), "survivor");
    node->release();
    ASSERT_TRUE(run("ok = pcall(function() return survivor:getTag() end)"));
    EXPECT_FALSE(globalBoolean("ok"));
}

TEST_F(ToluaFix, ObjectsArePushedUnderTheClassOfTheirDynamicType) {
    CCLayer* layer = CCLayer::create();
    // Asks for CCNode, but the object is a CCLayer, and the script is given that more specific
    // class.
    stack()->pushCCObject(layer, "CCNode");
    lua_setglobal(L(), "pushedAsNode");
    stack()->pushCCObject(nullptr, "CCNode");
    lua_setglobal(L(), "nothing");

    ASSERT_TRUE(run("kind = tolua.type(pushedAsNode); isNil = nothing == nil"));
    EXPECT_EQ(globalString("kind"), "CCLayer");
    EXPECT_TRUE(globalBoolean("isNil"));

    // The first mapping of a type wins.
    toluafix_add_type_mapping(typeid(CCLayer).hash_code(), "CCScene");
    // Had the second mapping replaced the first, this would read "CCScene".
    EXPECT_STREQ(toluafix_type_name_for(typeid(CCLayer).hash_code()), "CCLayer");
}

}  // namespace
