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

// How a setter's one argument is checked and read, by the parameter's kind.
template <typename Value>
struct SetterArgument;

template <>
struct SetterArgument<int> {
    static Arguments& check(Arguments& arguments) { return arguments.number(2); }
    static int read(lua_State* L) { return numberArgument(L, 2, 0); }
};

template <>
struct SetterArgument<float> {
    static Arguments& check(Arguments& arguments) { return arguments.number(2); }
    static float read(lua_State* L) { return floatArgument(L, 2, 0); }
};

template <>
struct SetterArgument<bool> {
    static Arguments& check(Arguments& arguments) { return arguments.boolean(2); }
    static bool read(lua_State* L) { return booleanArgument(L, 2, false); }
};

template <typename T, const char* typeName, const char* name, auto method, typename Value>
int setValue(lua_State* L) {
    Arguments arguments(L);
    if (!SetterArgument<Value>::check(arguments.self(typeName)).end(3).ok()) {
        return arguments.raise(name);
    }
    T* self = objectAt<T>(L, 1);
    const Value value = SetterArgument<Value>::read(L);
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    (self->*method)(value);
    return 0;
}

template <typename T, const char* typeName, const char* name, auto method>
int setInt(lua_State* L) {
    return setValue<T, typeName, name, method, int>(L);
}

template <typename T, const char* typeName, const char* name, auto method>
int setFloat(lua_State* L) {
    return setValue<T, typeName, name, method, float>(L);
}

template <typename T, const char* typeName, const char* name, auto method>
int setBool(lua_State* L) {
    return setValue<T, typeName, name, method, bool>(L);
}

inline void pushNumberResult(lua_State* L, lua_Number value) {
    tolua_pushnumber(L, value);
}

inline void pushBooleanResult(lua_State* L, bool value) {
    tolua_pushboolean(L, value ? 1 : 0);
}

// A getter: no argument beyond self, its result pushed as a number or a boolean.
template <typename T, const char* typeName, const char* name, auto method, auto push>
int getValue(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(typeName).end(2).ok()) {
        return arguments.raise(name);
    }
    T* self = objectAt<T>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    push(L, (self->*method)());
    return 1;
}

template <typename T, const char* typeName, const char* name, auto method>
int getNumber(lua_State* L) {
    return getValue<T, typeName, name, method, &pushNumberResult>(L);
}

template <typename T, const char* typeName, const char* name, auto method>
int getBool(lua_State* L) {
    return getValue<T, typeName, name, method, &pushBooleanResult>(L);
}

}  // namespace cocos2d::luabinding
