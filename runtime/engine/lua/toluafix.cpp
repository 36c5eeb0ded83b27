#include "toluafix.h"

#include <map>
#include <string>
#include <typeinfo>

#include "CCObject.h"

namespace {

constexpr const char* kRefidPtrMapping = "toluafix_refid_ptr_mapping";
constexpr const char* kRefidTypeMapping = "toluafix_refid_type_mapping";
constexpr const char* kRefidFunctionMapping = "toluafix_refid_function_mapping";

std::map<std::size_t, std::string>& typeMapping() {
    static std::map<std::size_t, std::string> mapping;
    return mapping;
}

// Shared by every state of the process: an id must never come back, not even after the script
// host was closed and opened again, because native owners may still hold the old one.
int lastFunctionRefid = 0;

void createRegistryTable(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_newtable(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Pushes the registry table; a state opened without toluafix_open gets it on first use.
void pushRegistryTable(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        createRegistryTable(L, name);
        lua_pushstring(L, name);
        lua_rawget(L, LUA_REGISTRYINDEX);
    }
}

// tolua++ keeps one weak table from native pointer to userdata per class hierarchy ("tolua_ubox"
// in the root class's metatable), with a registry-wide one as a fall-back.
void pushUboxOf(lua_State* L, const char* type) {
    luaL_getmetatable(L, type);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (lua_istable(L, -1)) {
            return;
        }
    }
    lua_pop(L, 1);
    lua_pushstring(L, "tolua_ubox");
    lua_rawget(L, LUA_REGISTRYINDEX);
}

bool hasMetatable(lua_State* L, const char* type) {
    luaL_getmetatable(L, type);
    const bool found = lua_istable(L, -1);
    lua_pop(L, 1);
    return found;
}

}  // namespace

extern "C" {

void toluafix_open(lua_State* L) {
    createRegistryTable(L, kRefidPtrMapping);
    createRegistryTable(L, kRefidTypeMapping);
    createRegistryTable(L, kRefidFunctionMapping);
}

void toluafix_add_type_mapping(std::size_t typeHash, const char* type) {
    if (type != nullptr) {
        typeMapping().emplace(typeHash, type);
    }
}

const char* toluafix_type_name_for(std::size_t typeHash) {
    const auto found = typeMapping().find(typeHash);
    return found == typeMapping().end() ? nullptr : found->second.c_str();
}

int toluafix_pushusertype_ccobject(lua_State* L, int uid, int* p_refid, void* ptr, const char* type) {
    if (ptr == nullptr || p_refid == nullptr) {
        lua_pushnil(L);
        return -1;
    }
    // Engine classes derive from CCObject first, so the address is the CCObject's.
    auto* object = static_cast<cocos2d::CCObject*>(ptr);
    const char* pushedType = toluafix_type_name_for(typeid(*object).hash_code());
    if (pushedType == nullptr || !hasMetatable(L, pushedType)) {
        pushedType = type;
    }
    if (pushedType == nullptr || !hasMetatable(L, pushedType)) {
        lua_pushnil(L);
        return -1;
    }

    if (*p_refid == 0) {
        *p_refid = uid;
    }
    // Recorded on every push, not only the first: an object that outlived an earlier state keeps
    // its reference, and this state must still learn of its death. The type is kept too, since
    // invalidation finds the userdata through its class.
    pushRegistryTable(L, kRefidPtrMapping);
    lua_pushinteger(L, *p_refid);
    lua_pushlightuserdata(L, ptr);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    pushRegistryTable(L, kRefidTypeMapping);
    lua_pushinteger(L, *p_refid);
    lua_pushstring(L, pushedType);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    tolua_pushusertype(L, ptr, pushedType);
    return *p_refid;
}

int toluafix_remove_ccobject_by_refid(lua_State* L, int refid) {
    if (L == nullptr || refid == 0) {
        return -1;
    }
    pushRegistryTable(L, kRefidPtrMapping);
    lua_pushinteger(L, refid);
    lua_rawget(L, -2);
    void* ptr = lua_touserdata(L, -1);
    lua_pop(L, 1);
    if (ptr == nullptr) {
        lua_pop(L, 1);
        return -1;
    }
    lua_pushinteger(L, refid);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    pushRegistryTable(L, kRefidTypeMapping);
    lua_pushinteger(L, refid);
    lua_rawget(L, -2);
    const char* type = lua_tostring(L, -1);
    if (type != nullptr) {
        pushUboxOf(L, type);  // mapping type ubox
        if (lua_istable(L, -1)) {
            lua_pushlightuserdata(L, ptr);
            lua_rawget(L, -2);  // mapping type ubox ud
            if (lua_isuserdata(L, -1) && !lua_islightuserdata(L, -1)) {
                *static_cast<void**>(lua_touserdata(L, -1)) = nullptr;
            }
            lua_pop(L, 1);
            // A later object at the same address must get a userdata of its own.
            lua_pushlightuserdata(L, ptr);
            lua_pushnil(L);
            lua_rawset(L, -3);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_pushinteger(L, refid);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return 0;
}

int toluafix_ref_function(lua_State* L, int lo, int def) {
    if (!lua_isfunction(L, lo)) {
        return 0;
    }
    if (lo < 0 && lo > LUA_REGISTRYINDEX) {
        lo = lua_gettop(L) + lo + 1;
    }
    const int refid = ++lastFunctionRefid;
    pushRegistryTable(L, kRefidFunctionMapping);
    lua_pushinteger(L, refid);
    lua_pushvalue(L, lo);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return refid;
}

void toluafix_get_function_by_refid(lua_State* L, int refid) {
    pushRegistryTable(L, kRefidFunctionMapping);
    lua_pushinteger(L, refid);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

void toluafix_remove_function_by_refid(lua_State* L, int refid) {
    pushRegistryTable(L, kRefidFunctionMapping);
    lua_pushinteger(L, refid);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

int toluafix_isfunction(lua_State* L, int lo, const char* type, int def, tolua_Error* err) {
    if ((lo < 0 || lua_gettop(L) >= lo) && lua_isfunction(L, lo)) {
        return 1;
    }
    err->index = lo;
    err->array = 0;
    err->type = "[not function]";
    return 0;
}
}
