#pragma once

#include <cstdio>
#include <type_traits>

#include "LuaBindingSupport.h"

// Accessors of the number fields of value types (CCPoint.x, ccColor3B.r, ...), registered with
// tolua_variable. Raising here is safe: nothing with a destructor is alive.
namespace cocos2d::luabinding {

template <typename T, typename Field, Field T::*member, const char* name>
int getNumberField(lua_State* L) {
    T* self = static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    if (self == nullptr) {
        char message[96];
        std::snprintf(message, sizeof message, "invalid 'self' in accessing variable '%s'", name);
        tolua_error(L, message, nullptr);
        return 0;
    }
    tolua_pushnumber(L, lua_Number(self->*member));
    return 1;
}

template <typename T, typename Field, Field T::*member, const char* name>
int setNumberField(lua_State* L) {
    T* self = static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    if (self == nullptr) {
        char message[96];
        std::snprintf(message, sizeof message, "invalid 'self' in accessing variable '%s'", name);
        tolua_error(L, message, nullptr);
        return 0;
    }
    tolua_Error error{};
    if (!tolua_isnumber(L, 2, 0, &error)) {
        tolua_error(L, "#vinvalid type in variable assignment.", &error);
        return 0;
    }
    const lua_Number number = tolua_tonumber(L, 2, 0);
    if constexpr (sizeof(Field) == 1) {
        self->*member = toByte(number);
    } else if constexpr (std::is_integral_v<Field>) {
        self->*member = toInt(number);
    } else {
        self->*member = static_cast<Field>(number);
    }
    return 0;
}

// `delete` of a value type the script made with `new`: frees it at once and detaches the userdata,
// so that a later collection never frees it twice.
template <typename T>
int deleteValue(lua_State* L, const char* typeName) {
    Arguments arguments(L);
    if (!arguments.self(typeName).end(2).ok()) {
        return arguments.raise("delete");
    }
    T* self = static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "delete");
    }
    forgetUserdata(L, 1);
    delete self;
    return 0;
}

}  // namespace cocos2d::luabinding
