#pragma once

#include <string_view>
#include <type_traits>

#include "CCObject.h"
#include "LuaBindingSupport.h"
#include "tolua++.h"

// Results of native operations as scripts receive them.
namespace binding {

// The rule for engine objects from factories and getters: the object's script reference (the
// same userdata every time it is pushed, invalidated when the object dies) under the script class
// mapped for its dynamic type, or under declaredType when its type is not mapped. Null is nil.
inline void pushEngineObject(lua_State* L, cocos2d::CCObject* object, const char* declaredType) {
    cocos2d::luabinding::pushObject(L, object, declaredType);
}

// Singletons, script-created objects and the factory results a module marks as plain: typed
// userdata of the declared class, with no script reference and no type lookup. Null is nil.
template <typename T>
void pushPlainObject(lua_State* L, T* object, const char* declaredType) {
    if (object == nullptr) {
        lua_pushnil(L);
        return;
    }
    if constexpr (std::is_base_of_v<cocos2d::CCObject, T>) {
        tolua_pushusertype(L, static_cast<cocos2d::CCObject*>(object), declaredType);
    } else {
        tolua_pushusertype(L, object, declaredType);
    }
}

// Value types (ccColor3B, ccColor4B, CCPoint, CCRect, CCSize): a new native copy, freed by the
// garbage collector.
template <typename T>
void pushValueCopy(lua_State* L, const T& value, const char* typeName) {
    cocos2d::luabinding::pushValueCopy(L, value, typeName);
}

// Texts are copied into the script, zero bytes included.
inline void pushText(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.data(), text.size());
}

}  // namespace binding
