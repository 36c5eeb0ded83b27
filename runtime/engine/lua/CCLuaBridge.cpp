/*
 * Gives Lua functions integer ids that native code can hold, and counts how many times each id is
 * retained. Three tables in the Lua registry carry the state: two map function and id to each
 * other, and the third maps id to count. The first retain fills all three, later retains only
 * raise the count, and the release that finds a count of 1 clears all three entries. The tables
 * hold strong references, so a registered function is not garbage collected.
 */
#include "CCLuaBridge.h"

#include "CCLuaEngine.h"

namespace cocos2d {
namespace {

constexpr const char* kIdByFunction = "cocos2d.CCLuaBridge.idByFunction";
constexpr const char* kFunctionById = "cocos2d.CCLuaBridge.functionById";
constexpr const char* kRetainCountById = "cocos2d.CCLuaBridge.retainCountById";

// Leaves the named table on top of the stack, creating and storing it on first use; the caller
// pops it.
void pushRegistryTable(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushstring(L, name);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
}

int retainCountIn(lua_State* L, int functionId) {
    pushRegistryTable(L, kRetainCountById);
    lua_pushinteger(L, functionId);
    lua_rawget(L, -2);
    const int count = lua_isnumber(L, -1) ? int(lua_tointeger(L, -1)) : 0;
    lua_pop(L, 2);
    return count;
}

void setRetainCountIn(lua_State* L, int functionId, int count) {
    pushRegistryTable(L, kRetainCountById);
    lua_pushinteger(L, functionId);
    lua_pushinteger(L, count);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

}  // namespace

int CCLuaBridge::lastFunctionId_ = 0;

lua_State* CCLuaBridge::getLuaState() {
    return CCLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
}

int CCLuaBridge::retainLuaFunction(lua_State* L, int functionIndex, int* retainCountOut) {
    if (retainCountOut != nullptr) {
        *retainCountOut = 0;
    }
    if (!lua_isfunction(L, functionIndex)) {
        return 0;
    }
    // Made absolute because the pushes below move the top: with three values on the stack, -1
    // becomes 3. Pseudo-indices such as upvalues do not depend on the top and stay as they are.
    if (functionIndex < 0 && functionIndex > LUA_REGISTRYINDEX) {
        functionIndex = lua_gettop(L) + functionIndex + 1;
    }

    pushRegistryTable(L, kIdByFunction);
    lua_pushvalue(L, functionIndex);
    lua_rawget(L, -2);
    int functionId = lua_isnumber(L, -1) ? int(lua_tointeger(L, -1)) : 0;
    lua_pop(L, 1);
    if (functionId == 0) {
        // Ids count up from 1 and are not handed out again after a release, so an old id does not
        // come to name a different function.
        functionId = ++lastFunctionId_;
        lua_pushvalue(L, functionIndex);
        lua_pushinteger(L, functionId);
        lua_rawset(L, -3);

        pushRegistryTable(L, kFunctionById);
        lua_pushinteger(L, functionId);
        lua_pushvalue(L, functionIndex);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);

    const int count = retainCountIn(L, functionId) + 1;
    setRetainCountIn(L, functionId, count);
    if (retainCountOut != nullptr) {
        *retainCountOut = count;
    }
    return functionId;
}

bool CCLuaBridge::pushLuaFunctionById(LuaBridgeFunctionId functionId) {
    if (!functionId) {
        return false;
    }
    lua_State* L = getLuaState();
    pushRegistryTable(L, kFunctionById);
    lua_pushinteger(L, functionId.id);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    return true;
}

int CCLuaBridge::retainLuaFunctionById(LuaBridgeFunctionId functionId) {
    if (!functionId) {
        return 0;
    }
    lua_State* L = getLuaState();
    const int count = retainCountIn(L, functionId.id);
    // Zero means not registered; counting up from here would give a count to an id with no
    // function.
    if (count == 0) {
        return 0;
    }
    setRetainCountIn(L, functionId.id, count + 1);
    return count + 1;
}

int CCLuaBridge::releaseLuaFunctionById(LuaBridgeFunctionId functionId) {
    if (!functionId) {
        return 0;
    }
    lua_State* L = getLuaState();
    const int count = retainCountIn(L, functionId.id);
    if (count == 0) {
        return 0;
    }
    if (count > 1) {
        setRetainCountIn(L, functionId.id, count - 1);
        return count - 1;
    }

    pushRegistryTable(L, kFunctionById);
    lua_pushinteger(L, functionId.id);
    lua_rawget(L, -2);  // functionById function
    // The function itself is the key in the other table, so its entry there goes first, while the
    // function can still be looked up by id.
    if (!lua_isnil(L, -1)) {
        pushRegistryTable(L, kIdByFunction);
        lua_pushvalue(L, -2);
        lua_pushnil(L);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_pushinteger(L, functionId.id);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    pushRegistryTable(L, kRetainCountById);
    lua_pushinteger(L, functionId.id);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return 0;
}

int CCLuaBridge::retainCount(LuaBridgeFunctionId functionId) {
    if (!functionId) {
        return 0;
    }
    return retainCountIn(getLuaState(), functionId.id);
}

}  // namespace cocos2d
