/*
 * Implements the Lua calls of the in-app store and registers them for the engine under the class
 * name CCStore. Calls on a store value check the argument types, then pass through liveStoreAt,
 * which compares the script's pointer with the store that exists now, and only then reach the C++
 * store. Pairs of calls with and without the Lua suffix share one helper and differ just in the
 * name used in error messages. Callbacks travel as integer function ids, which are taken after the
 * checks have passed.
 */
#include <string>
#include <vector>

#include "CCStore.h"
#include "CCStoreLuaCalls.h"
#include "LuaBindingSupport.h"
#include "toluafix.h"

extern "C" {
#include "lauxlib.h"
}

using cocos2d::extra::CCStore;

namespace cocos2d::luabinding::store {

namespace {

constexpr const char* kCCStore = "CCStore";

// The store behind a script's value, or a raised error: nil self is "invalid 'self'", a value of
// a purged store says so.
CCStore* liveStoreAt(lua_State* L, const char* callName) {
    // Compared as addresses before any cast: even a checked cast reads the object it points at.
    void* self = tolua_tousertype(L, 1, nullptr);
    if (self == nullptr) {
        raiseInvalidSelf(L, callName);
        return nullptr;
    }
    // existingStore may return null, in which case any value a script still holds is stale.
    CCStore* live = CCStore::existingStore();
    // Both sides must be CCObject addresses, the form sharedStore pushes, since a cast between
    // base and derived class can shift a pointer.
    if (live == nullptr || self != static_cast<CCObject*>(live)) {
        // luaL_error does not return; it unwinds to the nearest protected call. The return after
        // it just completes the function, and callers use the result without a null test.
        luaL_error(L,
                   "error in function '%s': the store was purged, get the new one with CCStore:sharedStore()",
                   callName);
        return nullptr;
    }
    return live;
}

// For calls that take nothing but the store. Type errors are raised first, then those for a nil or
// purged store.
CCStore* checkSelfOnly(lua_State* L, const char* callName) {
    Arguments arguments(L);
    if (!arguments.self(kCCStore).end(2).ok()) {
        arguments.raise(callName);
        return nullptr;
    }
    return liveStoreAt(L, callName);
}

int setListener(lua_State* L, const char* callName) {
    Arguments arguments(L);
    if (!arguments.self(kCCStore).function(2).end(3).ok()) {
        return arguments.raise(callName);
    }
    // Checked before the function's id is taken, so a refused call leaves no id behind.
    CCStore* self = liveStoreAt(L, callName);
    self->postInitWithTransactionListenerLua(toluafix_ref_function(L, 2, 0));
    return 0;
}

int loadProductsCall(lua_State* L, const char* callName) {
    Arguments arguments(L);
    if (!arguments.self(kCCStore).table(2).function(3).end(4).ok()) {
        return arguments.raise(callName);
    }
    CCStore* self = liveStoreAt(L, callName);
    const int callback = toluafix_ref_function(L, 3, 0);
    // Nothing below raises: the identifiers' destructors run.
    std::vector<std::string> identifiers;
    // lua_next takes the previous key from the top of the stack, and nil asks for the first entry.
    // Traversal order is unspecified, so the identifiers may not follow the order of the script's
    // table.
    lua_pushnil(L);
    while (lua_next(L, 2) != 0) {
        // lua_isstring would also accept numbers. With the exact type test, {"a", 5, "b"} yields
        // just "a" and "b".
        if (lua_type(L, -1) == LUA_TSTRING) {
            size_t length = 0;
            const char* identifier = lua_tolstring(L, -1, &length);
            // The explicit length keeps any zero bytes inside the Lua string, and the copy no
            // longer depends on the string staying on the stack.
            identifiers.emplace_back(identifier, length);
        }
        // Removes the value but leaves the key, which the next lua_next needs.
        lua_pop(L, 1);
    }
    // A table without string values still gets here, with an empty list.
    self->loadProductsLua(identifiers, callback);
    return 0;
}

int finishCall(lua_State* L, const char* callName) {
    Arguments arguments(L);
    if (!arguments.self(kCCStore).string(2).end(3).ok()) {
        return arguments.raise(callName);
    }
    const char* transactionIdentifier = tolua_tostring(L, 2, nullptr);
    // The identifier points into the Lua string at index 2, which remains on the stack until this
    // call has returned.
    liveStoreAt(L, callName)->finishTransactionLua(transactionIdentifier);
    return 0;
}

}  // namespace

int sharedStore(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kCCStore).end(2).ok()) {
        return arguments.raise("sharedStore");
    }
    // The cast fixes which address the userdata stores; liveStoreAt relies on it when it
    // recognises the store.
    tolua_pushusertype(L, static_cast<CCObject*>(CCStore::sharedStore()), kCCStore);
    return 1;
}

// Called on the class, so it also works for a script that no longer holds a store value. Values
// obtained earlier then fail the address comparison in liveStoreAt.
int purgeSharedStore(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kCCStore).end(2).ok()) {
        return arguments.raise("purgeSharedStore");
    }
    CCStore::purgeSharedStore();
    return 0;
}

int postInitWithTransactionListener(lua_State* L) {
    return setListener(L, "postInitWithTransactionListener");
}

int postInitWithTransactionListenerLua(lua_State* L) {
    return setListener(L, "postInitWithTransactionListenerLua");
}

int canMakePurchases(lua_State* L) {
    // The argument is evaluated before the push, so a failed check raises without leaving a
    // result.
    lua_pushboolean(L, checkSelfOnly(L, "canMakePurchases")->canMakePurchases());
    return 1;
}

int loadProducts(lua_State* L) {
    return loadProductsCall(L, "loadProducts");
}

int loadProductsLua(lua_State* L) {
    return loadProductsCall(L, "loadProductsLua");
}

int cancelLoadProducts(lua_State* L) {
    checkSelfOnly(L, "cancelLoadProducts")->cancelLoadProducts();
    return 0;
}

int isProductLoaded(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kCCStore).string(2).end(3).ok()) {
        return arguments.raise("isProductLoaded");
    }
    const char* productIdentifier = tolua_tostring(L, 2, nullptr);
    lua_pushboolean(L, liveStoreAt(L, "isProductLoaded")->isProductLoaded(productIdentifier));
    return 1;
}

int purchase(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kCCStore).string(2).end(3).ok()) {
        return arguments.raise("purchase");
    }
    const char* productIdentifier = tolua_tostring(L, 2, nullptr);
    lua_pushboolean(L, liveStoreAt(L, "purchase")->purchase(productIdentifier));
    return 1;
}

int finishTransaction(lua_State* L) {
    return finishCall(L, "finishTransaction");
}

int finishTransactionLua(lua_State* L) {
    return finishCall(L, "finishTransactionLua");
}

// Needs the class table on top of the stack, as tolua_function writes into the table it finds
// there. The listener, loading and finishing calls are left to the caller, which picks their
// names.
void registerSharedCalls(lua_State* L) {
    tolua_function(L, "sharedStore", sharedStore);
    tolua_function(L, "purgeSharedStore", purgeSharedStore);
    tolua_function(L, "canMakePurchases", canMakePurchases);
    tolua_function(L, "cancelLoadProducts", cancelLoadProducts);
    tolua_function(L, "isProductLoaded", isProductLoaded);
    tolua_function(L, "purchase", purchase);
}

}  // namespace cocos2d::luabinding::store

namespace cocos2d::luabinding {

void openStore(lua_State* L) {
    // Creates the metatable for the type name, which tolua_cclass then links to its base.
    tolua_usertype(L, "CCStore");
    tolua_cclass(L, "CCStore", "CCStore", "CCObject", nullptr);
    tolua_beginmodule(L, "CCStore");
    store::registerSharedCalls(L);
    tolua_function(L, "postInitWithTransactionListener", store::postInitWithTransactionListener);
    tolua_function(L, "loadProducts", store::loadProducts);
    tolua_function(L, "finishTransaction", store::finishTransaction);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
