/*
 * Lets Lua scripts fetch the notification centre, register and remove observers and post
 * notifications. openNotificationCenter fills the class table with four functions, each of which
 * checks the types on the Lua stack, reads its arguments and forwards to the C++ centre. A script
 * first gets the centre from sharedNotificationCenter and then calls the rest on it with a colon,
 * which puts the centre at index 1 and the script's own arguments from index 2. The return value
 * is the number of results left on the stack for Lua.
 */
#include <typeinfo>

#include "CCNotificationCenter.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "toluafix.h"

// The script side of CCNotificationCenter: script observers and posting.
namespace cocos2d::luabinding {
namespace {

// Called on the class, so index 1 holds the class table instead of an object. end(2) names the
// first index that must be empty: an extra argument would sit there and raise.
int sharedNotificationCenter(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCNotificationCenter").end(2).ok()) {
        return arguments.raise("sharedNotificationCenter");
    }
    pushObject(L, CCNotificationCenter::sharedNotificationCenter(), "CCNotificationCenter");
    return 1;
}

// registerScriptObserver(target, handler, name). The centre owns the handler from here on.
int registerScriptObserver(lua_State* L) {
    Arguments arguments(L);
    arguments.self("CCNotificationCenter").object(2, "CCObject").function(3).string(4).end(5);
    if (!arguments.ok()) {
        return arguments.raise("registerScriptObserver");
    }
    CCNotificationCenter* self = objectAt<CCNotificationCenter>(L, 1);
    CCObject* target = objectAt<CCObject>(L, 2);
    const int handler = toluafix_ref_function(L, 3, 0);
    const char* name = tolua_tostring(L, 4, nullptr);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "registerScriptObserver");
    }
    if (name == nullptr) {
        // Nothing can ever be posted under no name: the handler would only be held for nothing.
        toluafix_remove_function_by_refid(L, handler);
        return 0;
    }
    // The C++ side holds the function by its integer id, while the id keeps the function itself
    // referenced in Lua.
    self->registerScriptObserver(target, ScriptHandler(handler), name);
    return 0;
}

int unregisterScriptObserver(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCNotificationCenter").object(2, "CCObject").string(3).end(4).ok()) {
        return arguments.raise("unregisterScriptObserver");
    }
    CCNotificationCenter* self = objectAt<CCNotificationCenter>(L, 1);
    CCObject* target = objectAt<CCObject>(L, 2);
    const char* name = tolua_tostring(L, 3, nullptr);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "unregisterScriptObserver");
    }
    // A nil name is dropped without an error, matching registration, which never hands the centre
    // an observer without a name.
    if (name != nullptr) {
        self->unregisterScriptObserver(target, name);
    }
    return 0;
}

// postNotification(name [, object]).
int postNotification(lua_State* L) {
    // With postNotification("x") the stack ends at index 2 and index 3 still passes as optional; a
    // third script argument would land on index 4 and raise.
    Arguments arguments(L);
    if (!arguments.self("CCNotificationCenter").string(2).optionalObject(3, "CCObject").end(4).ok()) {
        return arguments.raise("postNotification");
    }
    CCNotificationCenter* self = objectAt<CCNotificationCenter>(L, 1);
    const char* name = tolua_tostring(L, 2, nullptr);
    CCObject* object = objectAt<CCObject>(L, 3);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "postNotification");
    }
    if (name != nullptr) {
        self->postNotification(name, object);
    }
    return 0;
}

}  // namespace

void openNotificationCenter(lua_State* L) {
    toluafix_add_type_mapping(typeid(CCNotificationCenter).hash_code(), "CCNotificationCenter");

    tolua_cclass(L, "CCNotificationCenter", "CCNotificationCenter", "CCObject", nullptr);
    tolua_beginmodule(L, "CCNotificationCenter");
    tolua_function(L, "sharedNotificationCenter", sharedNotificationCenter);
    tolua_function(L, "registerScriptObserver", registerScriptObserver);
    tolua_function(L, "unregisterScriptObserver", unregisterScriptObserver);
    tolua_function(L, "postNotification", postNotification);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
