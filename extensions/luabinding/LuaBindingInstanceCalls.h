#pragma once

#include "extensions/luabinding/LuaBindingArguments.h"

namespace binding {

// An instance call without arguments or result: checks the instance and that nothing follows it,
// then calls action on it. typeName and callName point at the script names the errors report.
template <typename T, const char* const* typeName, const char* const* callName, void (T::*action)()>
int instanceCall(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(*typeName).end(2).ok()) {
        return arguments.raise(*callName);
    }
    T* self = objectAt<T>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, *callName);
    }
    (self->*action)();
    return 0;
}

}  // namespace binding
