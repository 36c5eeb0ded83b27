#pragma once

extern "C" {
#include "lua.h"
}

#include "CCLuaBridge.h"
#include "LuaObjcBridgeRegistry.h"

namespace cocos2d {

// The script-to-native bridge: the script table CCLuaObjcBridge with
//   ok, result = CCLuaObjcBridge.callStaticMethod(className, methodName, argument)
// A table argument appends ":" to the method name and is converted to one foundation::Value
// (LuaObjcBridgeConversion.h gives the rules); any other third value calls the method by its
// name with no argument. The call gives (true, result) or (false, error code).
class CCLuaObjcBridge : public CCLuaBridge {
public:
    enum ErrorCode {
        kLuaBridgeErrorOk = 0,
        // Not exactly three arguments, a class or method name that is not a string, or a table
        // that cannot be converted.
        kLuaBridgeErrorInvalidParameters = -1,
        kLuaBridgeErrorClassNotFound = -2,
        kLuaBridgeErrorMethodNotFound = -3,
        // The method threw: a native exception must not cross the interpreter.
        kLuaBridgeErrorExceptionOccurred = -4,
        kLuaBridgeErrorMethodSignature = -5,
    };

    // Registers the CCLuaObjcBridge table in the state's globals.
    static void luaopen_luaoc(lua_State* L);

    static int callObjcStaticMethod(lua_State* L);
};

}  // namespace cocos2d
