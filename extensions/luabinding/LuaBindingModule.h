#pragma once

#include <typeinfo>

#include "tolua++.h"
#include "toluafix.h"

// Opening a native module, in the order every module follows:
//   tolua_open(L);
//   binding::declareType<T>(L, "T") for every type the module names: its own classes and every
//       engine class or value type among its arguments and results;
//   tolua_module(L, nullptr, 0); tolua_beginmodule(L, nullptr);
//   tolua_cclass(L, "T", "T", "<engine base or empty>", <collector or nullptr>) for each class,
//       each followed by tolua_beginmodule(L, "T"), one tolua_function per call (the overloads
//       of a call registered in chain order, the first one first), tolua_endmodule(L);
//   constants, if any, directly in the global module; tolua_endmodule(L); return 1.
// A base class must be registered before the module opens (the engine's bindings register the
// engine's classes first), since tolua++ copies a base's supers into the class at registration.
//
// TVWork_luabinding.cpp is the smallest complete module; the tests' Probe_luabinding.cpp
// (tests/extensions/luabinding/) shows every kind of check, an overload chain, handler ids and
// script creation.
namespace binding {

// Declares the script type name (a second declaration of a name is harmless) and maps T's run-time
// identity to it. The first module that maps an identity fixes its script name.
template <typename T>
void declareType(lua_State* L, const char* scriptName) {
    tolua_usertype(L, scriptName);
    toluafix_add_type_mapping(typeid(T).hash_code(), scriptName);
}

}  // namespace binding
