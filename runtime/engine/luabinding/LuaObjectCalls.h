#pragma once

#include "LuaBindingSupport.h"

// The shapes most engine calls take, as templates over the class, its script name, the call's
// name and the member function: a call without arguments, a setter of one number or boolean, a
// getter of a number or boolean. Each checks, converts, checks self, then calls.
namespace cocos2d::luabinding {

template <typename T, const char* typeName, const char* name, auto method>
int callWithoutArguments(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(typeName).end(2).ok()) {
        return arguments.raise(name);
    }
    T* self = objectAt<T>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    (self->*method)();
    return 0;
}

template <typename T, const char* typeName, const char* name, auto method>
int setInt(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(typeName).number(2).end(3).ok()) {
        return arguments.raise(name);
    }
    T* self = objectAt<T>(L, 1);
    const int value = numberArgument(L, 2, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    (self->*method)(value);
    return 0;
}

template <typename T, const char* typeName, const char* name, auto method>
int setFloat(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(typeName).number(2).end(3).ok()) {
        return arguments.raise(name);
    }
    T* self = objectAt<T>(L, 1);
    const float value = floatArgument(L, 2, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    (self->*method)(value);
    return 0;
}

template <typename T, const char* typeName, const char* name, auto method>
int setBool(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(typeName).boolean(2).end(3).ok()) {
        return arguments.raise(name);
    }
    T* self = objectAt<T>(L, 1);
    const bool value = booleanArgument(L, 2, false);
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    (self->*method)(value);
    return 0;
}

template <typename T, const char* typeName, const char* name, auto method>
int getNumber(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(typeName).end(2).ok()) {
        return arguments.raise(name);
    }
    T* self = objectAt<T>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    tolua_pushnumber(L, lua_Number((self->*method)()));
    return 1;
}

template <typename T, const char* typeName, const char* name, auto method>
int getBool(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(typeName).end(2).ok()) {
        return arguments.raise(name);
    }
    T* self = objectAt<T>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    tolua_pushboolean(L, (self->*method)() ? 1 : 0);
    return 1;
}

}  // namespace cocos2d::luabinding
