/*
 * Checks the table that gives Lua functions integer ids, so that native code can keep them and
 * call them later. An id lives as long as its retain count is above zero; the tests walk that
 * count up and down, and check that the Lua stack is left balanced.
 */
#include "CCLuaBridge.h"
#include "CCLuaEngine.h"
#include "LuaHostFixture.h"

using namespace cocos2d;

namespace {

using LuaBridge = LuaHostFixture;

TEST_F(LuaBridge, OneIdPerFunctionWithARetainCountForgottenAtZero) {
    ASSERT_TRUE(run("function callback(t) received = t end; function other() end"));
    int count = 0;
    lua_getglobal(L(), "callback");
    const LuaBridgeFunctionId id(CCLuaBridge::retainLuaFunction(L(), -1, &count));
    EXPECT_EQ(count, 1);
    // The function is still on top of the stack, so the same index names it again and must give
    // the same id with a higher count.
    EXPECT_EQ(CCLuaBridge::retainLuaFunction(L(), -1, &count), id.id);
    EXPECT_EQ(count, 2);
    lua_pop(L(), 1);
    lua_getglobal(L(), "other");
    // The count pointer is optional.
    const LuaBridgeFunctionId otherId(CCLuaBridge::retainLuaFunction(L(), -1, nullptr));
    lua_pop(L(), 1);
    EXPECT_NE(otherId, id);

    EXPECT_EQ(CCLuaBridge::retainLuaFunctionById(id), 3);
    EXPECT_EQ(CCLuaBridge::retainCount(id), 3);
    EXPECT_EQ(CCLuaBridge::releaseLuaFunctionById(id), 2);
    EXPECT_EQ(CCLuaBridge::releaseLuaFunctionById(id), 1);

    ASSERT_TRUE(CCLuaBridge::pushLuaFunctionById(id));
    // The argument goes on top of the function, and the 1 below says how many arguments lie there.
    stack()->pushString("delivered");
    stack()->executeFunction(1);
    EXPECT_EQ(globalString("received"), "delivered");

    EXPECT_EQ(CCLuaBridge::releaseLuaFunctionById(id), 0);
    EXPECT_FALSE(CCLuaBridge::pushLuaFunctionById(id));
    // A failed push must leave nothing behind, not even a nil.
    EXPECT_EQ(lua_gettop(L()), 0);
    EXPECT_EQ(CCLuaBridge::retainCount(id), 0);
    EXPECT_EQ(CCLuaBridge::retainLuaFunctionById(id), 0);
    EXPECT_EQ(CCLuaBridge::releaseLuaFunctionById(id), 0);
    EXPECT_EQ(CCLuaBridge::retainCount(otherId), 1);

    // Taken again after it was forgotten, the function gets a new id.
    lua_getglobal(L(), "callback");
    EXPECT_NE(CCLuaBridge::retainLuaFunction(L(), -1, nullptr), id.id);
    lua_pop(L(), 1);
}

TEST_F(LuaBridge, IdsThatNameNoFunctionPushNothing) {
    for (const int unknown : {0, -3, 424242}) {
        EXPECT_FALSE(CCLuaBridge::pushLuaFunctionById(LuaBridgeFunctionId(unknown))) << unknown;
        EXPECT_EQ(CCLuaBridge::retainCount(LuaBridgeFunctionId(unknown)), 0) << unknown;
    }
    EXPECT_EQ(lua_gettop(L()), 0);
    lua_pushinteger(L(), 1);
    // A value that isn't a function gets 0, which is no id.
    EXPECT_EQ(CCLuaBridge::retainLuaFunction(L(), -1, nullptr), 0);
    lua_pop(L(), 1);
}

}  // namespace
