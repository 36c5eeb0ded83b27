#pragma once

#include <string_view>
#include <type_traits>

#include "CCObject.h"
#include "CCScriptSupport.h"
#include "LuaBindingSupport.h"
#include "tolua++.h"
#include "toluafix.h"

// The argument side of every native module's binding, shared with the engine's own bindings.
//
// A binding entry follows tolua++'s generated pattern:
//   1. check every argument, in order, with one Arguments chain (class table or self first, then
//      each argument, then end() after the last); on a failed check either hand the call,
//      untouched, to the overload registered before this one, or, in the first overload of a
//      chain, raise with the call's script name;
//   2. convert the arguments with the functions below (taking a handler id here, before the
//      self check, is what the engine's scripts expect: the id stays registered when self is nil);
//   3. raise "invalid 'self'" when an instance call's self is nil;
//   4. only then call the native operation and push its result.
// Lua raises errors with longjmp, so nothing with a destructor may be alive at steps 1 and 3:
// everything here is trivially destructible.
namespace binding {

using cocos2d::luabinding::Arguments;

// "invalid 'self' in function '<name>'".
inline int raiseInvalidSelf(lua_State* L, const char* callName) {
    return cocos2d::luabinding::raiseInvalidSelf(L, callName);
}

// A number argument as an int parameter: truncated toward zero (0.85 is 0), clamped to int.
inline int intAt(lua_State* L, int index, int defaultValue = 0) {
    return cocos2d::luabinding::numberArgument(L, index, defaultValue);
}

// A number argument as a float parameter: the nearest single-precision value.
inline float floatAt(lua_State* L, int index, float defaultValue = 0) {
    return cocos2d::luabinding::floatArgument(L, index, defaultValue);
}

// A number argument as an unsigned count (negative counts are 0).
inline unsigned int unsignedAt(lua_State* L, int index, unsigned int defaultValue = 0) {
    return cocos2d::luabinding::toUnsigned(tolua_tonumber(L, index, lua_Number(defaultValue)));
}

// Script truth: nil and false are false, everything else is true; an absent optional argument
// takes its default.
inline bool booleanAt(lua_State* L, int index, bool defaultValue = false) {
    return cocos2d::luabinding::booleanArgument(L, index, defaultValue);
}

// A string argument as the script's own characters, valid for the call; nil is null.
inline const char* stringAt(lua_State* L, int index, const char* defaultValue = nullptr) {
    return tolua_tostring(L, index, defaultValue);
}

// A string argument with its length, so that zero bytes inside it survive; nil is empty.
inline std::string_view textAt(lua_State* L, int index) {
    size_t length = 0;
    const char* text = lua_isnil(L, index) ? nullptr : lua_tolstring(L, index, &length);
    return text ? std::string_view(text, length) : std::string_view();
}

// An object argument as its native pointer; nil is null. Engine objects are pushed as their
// CCObject address, so the way back goes through CCObject whatever T's other bases are.
template <typename T>
T* objectAt(lua_State* L, int index) {
    void* pointer = tolua_tousertype(L, index, nullptr);
    if constexpr (std::is_base_of_v<cocos2d::CCObject, T>) {
        return static_cast<T*>(static_cast<cocos2d::CCObject*>(pointer));
    } else {
        return static_cast<T*>(pointer);
    }
}

// A value-type argument (CCPoint, CCRect, ccColor3B, ...) by reference to the script's copy.
// Only after Arguments::value passed for index: the value is then never null.
template <typename T>
const T& valueAt(lua_State* L, int index) {
    return *static_cast<const T*>(tolua_tousertype(L, index, nullptr));
}

// A script function argument as a new handler id, owned from here on by the native operation it
// is passed to. Only after Arguments::function passed for index.
inline cocos2d::ScriptHandler takeHandler(lua_State* L, int index) {
    return cocos2d::ScriptHandler(toluafix_ref_function(L, index, 0));
}

}  // namespace binding
