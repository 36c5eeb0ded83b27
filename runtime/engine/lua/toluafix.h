#pragma once

#include <cstddef>

#include "tolua++.h"

// The engine's additions to tolua++: script references of engine objects, the script function
// registry behind handler ids, and the map from native run-time types to script class names.
// Everything here runs on the main thread.
extern "C" {

// Creates the registry tables below in the state. Called once when the Lua stack is set up.
void toluafix_open(lua_State* L);

// Adds a script class name for a native type identity (typeid(T).hash_code()). The first
// mapping of an identity wins, so the first module that names a class fixes its script name.
void toluafix_add_type_mapping(std::size_t typeHash, const char* type);
// The script class name mapped for a type identity, or null.
const char* toluafix_type_name_for(std::size_t typeHash);

// Pushes an engine object (ptr is the address of a cocos2d::CCObject) as a tolua++ userdata.
// A null ptr pushes nil. On the first push the object gets its script reference: uid is stored
// through p_refid and the registry remembers the object under it, so that it can be invalidated
// when the object dies. The userdata takes the script class mapped for the object's dynamic
// type, else `type`; a class without a script metatable pushes nil. Pushing the same object
// again yields the same userdata while the script holds it. Returns the script reference.
int toluafix_pushusertype_ccobject(lua_State* L, int uid, int* p_refid, void* ptr, const char* type);

// The object under refid is dying: forget it, and make its userdata point at nothing so that
// later calls see a null self instead of freed memory. Returns 0, or -1 when refid is unknown.
int toluafix_remove_ccobject_by_refid(lua_State* L, int refid);

// Takes the function at lo into the registry under a new handler id and returns the id; 0 when
// the value at lo is not a function. Ids come from one process-wide counter and are never
// reused, so an id released in one state never names another function later.
int toluafix_ref_function(lua_State* L, int lo, int def);
// Pushes the function under refid, or nil when refid names none.
void toluafix_get_function_by_refid(lua_State* L, int refid);
void toluafix_remove_function_by_refid(lua_State* L, int refid);

// The "LUA_FUNCTION" argument check of the bindings: 1 when the value at lo is a function;
// otherwise fills err with the expected-type word "[not function]" and returns 0.
int toluafix_isfunction(lua_State* L, int lo, const char* type, int def, tolua_Error* err);
}
