#pragma once

extern "C" {
#include "lua.h"
}

namespace cocos2d {

// A script function held by native code through the script-to-native bridge: one id per distinct
// function, with a retain count kept by the bridge. 0 means none. Not interchangeable with the
// engine's ScriptHandler, whose ids are new for every function taken.
struct LuaBridgeFunctionId {
    int id = 0;
    constexpr LuaBridgeFunctionId() = default;
    constexpr explicit LuaBridgeFunctionId(int functionId) : id(functionId) {}
    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const LuaBridgeFunctionId&) const = default;
};

// The bridge's function registry, kept in the Lua registry of the engine's state: function to
// id, id to function, id to retain count.
class CCLuaBridge {
public:
    // The state of the engine's default Lua stack (the engine is created on first use).
    static lua_State* getLuaState();

    // Registers the function at functionIndex, or finds it again when it is registered already,
    // and adds one to its retain count. Returns its id (0 when the value is not a function) and
    // stores the new count through retainCountOut when it is given.
    static int retainLuaFunction(lua_State* L, int functionIndex, int* retainCountOut);

    // Pushes the function named by the id and returns true; returns false and pushes nothing
    // when the id names no function (0, never issued, or already forgotten).
    static bool pushLuaFunctionById(LuaBridgeFunctionId functionId);

    // One more retain of a registered function; returns the new count, or 0 when unknown.
    static int retainLuaFunctionById(LuaBridgeFunctionId functionId);

    // One retain less; at 0 the function is forgotten and its id names nothing any more.
    // Returns the new count, or 0 when the id was unknown.
    static int releaseLuaFunctionById(LuaBridgeFunctionId functionId);

    // The current retain count; 0 when the id names no function.
    static int retainCount(LuaBridgeFunctionId functionId);

private:
    static int lastFunctionId_;
};

}  // namespace cocos2d
