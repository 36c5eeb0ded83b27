#pragma once

#include "LuaBindingArguments.h"
#include "LuaBindingResults.h"
#include "tolua++.h"

// Creation and deletion by script, for the classes that offer them:
//   new       the plain constructor (no factory, no autorelease); the script owns the object and
//             must call delete;
//   new_local the same, and the garbage collector destroys the object; also the class's call
//             operator (ClassName(...)); its argument errors are reported under "new";
//   delete    destroys the object at once, not through its reference count;
//   collector registered with the class (tolua_cclass), destroys a collected new_local object.
// delete first detaches the userdata from tolua++ (its pointer table and its collector), so that
// collecting a deleted new_local object frees nothing twice and a later object allocated at the
// same address gets a userdata of its own.
namespace binding {

// The script owns a new object.
template <typename T>
void pushNew(lua_State* L, T* object, const char* typeName) {
    pushPlainObject(L, object, typeName);
}

// The garbage collector owns a new object.
template <typename T>
void pushNewLocal(lua_State* L, T* object, const char* typeName) {
    pushPlainObject(L, object, typeName);
    if (object != nullptr) {
        tolua_register_gc(L, lua_gettop(L));
    }
}

// new, new_local and the call operator of a class whose plain constructor takes no arguments.
template <typename T, const char* typeName, bool collected>
int constructObject(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(typeName).end(2).ok()) {
        return arguments.raise("new");
    }
    if constexpr (collected) {
        pushNewLocal(L, new T(), typeName);
    } else {
        pushNew(L, new T(), typeName);
    }
    return 1;
}

template <typename T, const char* typeName>
int deleteObject(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(typeName).end(2).ok()) {
        return arguments.raise("delete");
    }
    T* self = objectAt<T>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "delete");
    }
    cocos2d::luabinding::forgetUserdata(L, 1);
    delete self;
    return 0;
}

template <typename T>
int collectObject(lua_State* L) {
    delete objectAt<T>(L, 1);
    return 0;
}

// Registers new, new_local, the call operator and delete inside the class table of typeName
// (between tolua_beginmodule and tolua_endmodule of the class); the class itself is registered
// with collectObject<T> as its collector.
template <typename T, const char* typeName>
void registerCreation(lua_State* L) {
    tolua_function(L, "new", constructObject<T, typeName, false>);
    tolua_function(L, "new_local", constructObject<T, typeName, true>);
    tolua_function(L, ".call", constructObject<T, typeName, true>);
    tolua_function(L, "delete", deleteObject<T, typeName>);
}

}  // namespace binding
