/*
 * Lets a script call a registered native method by class and method name. The call passes through
 * fixed stages: check the arguments, look the method up, convert the table, run the method, push
 * two results. A stage that reports a failure ends the call through pushFailure, so the script
 * gets a status and a second value either way.
 */
#include "CCLuaObjcBridge.h"

#include <exception>
#include <string>

#include "LuaObjcBridgeConversion.h"
#include "cocos2d.h"

namespace cocos2d {
namespace {

// Returns 2, the number of results pushed, so a caller can return it straight to Lua.
int pushFailure(lua_State* L, int errorCode) {
    lua_pushboolean(L, 0);
    lua_pushinteger(L, errorCode);
    return 2;
}

int errorCodeFor(LuaObjcBridgeRegistry::Lookup lookup) {
    switch (lookup) {
        case LuaObjcBridgeRegistry::Lookup::Found:
            return CCLuaObjcBridge::kLuaBridgeErrorOk;
        case LuaObjcBridgeRegistry::Lookup::ClassNotFound:
            return CCLuaObjcBridge::kLuaBridgeErrorClassNotFound;
        case LuaObjcBridgeRegistry::Lookup::MethodNotFound:
            return CCLuaObjcBridge::kLuaBridgeErrorMethodNotFound;
        case LuaObjcBridgeRegistry::Lookup::NoMethodSignature:
            return CCLuaObjcBridge::kLuaBridgeErrorMethodSignature;
    }
    return CCLuaObjcBridge::kLuaBridgeErrorMethodNotFound;
}

}  // namespace

void CCLuaObjcBridge::luaopen_luaoc(lua_State* L) {
    lua_newtable(L);
    lua_pushcfunction(L, callObjcStaticMethod);
    lua_setfield(L, -2, "callStaticMethod");
    lua_setglobal(L, "CCLuaObjcBridge");
}

// Raises no Lua error: every failure is an error code, so the native values below may safely
// live through the whole call.
int CCLuaObjcBridge::callObjcStaticMethod(lua_State* L) {
    // lua_type is used because lua_isstring would accept numbers as well. A nil third argument
    // counts towards the three, so a call without an argument still has to pass something there.
    if (lua_gettop(L) != 3 || lua_type(L, 1) != LUA_TSTRING || lua_type(L, 2) != LUA_TSTRING) {
        return pushFailure(L, kLuaBridgeErrorInvalidParameters);
    }
    const bool hasArgument = lua_istable(L, 3);
    if (hasArgument && !luaobjc::isConvertibleTable(L, 3)) {
        return pushFailure(L, kLuaBridgeErrorInvalidParameters);
    }

    const std::string className = lua_tostring(L, 1);
    // With a table argument the name share is looked up as share: and without one as plain share.
    const std::string methodName = std::string(lua_tostring(L, 2)) + (hasArgument ? ":" : "");
    auto lookup = LuaObjcBridgeRegistry::Lookup::ClassNotFound;
    const LuaObjcBridgeRegistry::Method method =
        LuaObjcBridgeRegistry::shared().find(className, methodName, &lookup);
    if (lookup != LuaObjcBridgeRegistry::Lookup::Found) {
        return pushFailure(L, errorCodeFor(lookup));
    }

    // Functions in the table are retained only now that the call will be made.
    const foundation::Value argument = hasArgument ? luaobjc::valueFromTable(L, 3) : foundation::Value();
    foundation::Value result;
    try {
        // Both catch blocks give the script the same code; the text of a std::exception reaches
        // only the log.
        result = method(argument);
    } catch (const std::exception& exception) {
        CCLog("[LUA ERROR] %s.%s threw: %s", className.c_str(), methodName.c_str(), exception.what());
        return pushFailure(L, kLuaBridgeErrorExceptionOccurred);
    } catch (...) {
        CCLog("[LUA ERROR] %s.%s threw", className.c_str(), methodName.c_str());
        return pushFailure(L, kLuaBridgeErrorExceptionOccurred);
    }
    lua_pushboolean(L, 1);
    luaobjc::pushValue(L, result);
    return 2;
}

}  // namespace cocos2d
