/*
 * Gives scripts the reference-counting calls of CCObject, on which classes registered with it as
 * their base build. openObject registers four functions that share one pattern: check that self is
 * the sole argument, fetch the object, raise if it is null, then forward to the method of the same
 * name. retain and release return nothing to Lua, while autorelease returns the object and
 * retainCount a number.
 */
#include <typeinfo>

#include "CCObject.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "toluafix.h"

// CCObject: the reference count scripts may hold on to objects with.
namespace cocos2d::luabinding {
namespace {

// Balance this with a later release: an object at count 1 goes to 2 here and needs two releases
// before it is deleted.
int retain(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCObject").end(2).ok()) {
        return arguments.raise("retain");
    }
    CCObject* self = objectAt<CCObject>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "retain");
    }
    self->retain();
    return 0;
}

// self must not be touched after the forwarded call, because at count 1 it is already gone when
// that call returns.
int release(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCObject").end(2).ok()) {
        return arguments.raise("release");
    }
    CCObject* self = objectAt<CCObject>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "release");
    }
    // The last release deletes the object, which invalidates this userdata through the engine.
    self->release();
    return 0;
}

int autorelease(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCObject").end(2).ok()) {
        return arguments.raise("autorelease");
    }
    CCObject* self = objectAt<CCObject>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "autorelease");
    }
    // The object goes back to the script so calls can be chained; its matching release comes
    // later, when the autorelease pool is drained.
    pushObject(L, self->autorelease(), "CCObject");
    return 1;
}

int retainCount(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCObject").end(2).ok()) {
        return arguments.raise("retainCount");
    }
    const CCObject* self = objectAt<CCObject>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "retainCount");
    }
    tolua_pushnumber(L, lua_Number(self->retainCount()));
    return 1;
}

}  // namespace

void openObject(lua_State* L) {
    toluafix_add_type_mapping(typeid(CCObject).hash_code(), "CCObject");

    // The empty base name makes this the root of its class chain.
    tolua_cclass(L, "CCObject", "CCObject", "", nullptr);
    tolua_beginmodule(L, "CCObject");
    tolua_function(L, "retain", retain);
    tolua_function(L, "release", release);
    tolua_function(L, "autorelease", autorelease);
    tolua_function(L, "retainCount", retainCount);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
