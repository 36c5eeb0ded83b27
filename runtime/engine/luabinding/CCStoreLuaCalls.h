#pragma once

#include "tolua++.h"

// The script calls of the engine's in-app store, class "CCStore" (a plain singleton userdata).
// The engine's own binding registers them under its names (openStore); the game's store module
// registers the same calls again beside its own names, so both sets reach one store and one
// listener slot.
//
// A store value kept by a script past purgeSharedStore raises a clear error on its next call
// instead of reaching freed memory; sharedStore gives the new store.
namespace cocos2d::luabinding::store {

int sharedStore(lua_State* L);
int purgeSharedStore(lua_State* L);
// (function): the listener, replacing and releasing the one held.
int postInitWithTransactionListener(lua_State* L);
int postInitWithTransactionListenerLua(lua_State* L);
int canMakePurchases(lua_State* L);
// (table of product identifiers, function): the table's string values are the identifiers.
int loadProducts(lua_State* L);
int loadProductsLua(lua_State* L);
int cancelLoadProducts(lua_State* L);
int isProductLoaded(lua_State* L);
int purchase(lua_State* L);
// (transaction identifier).
int finishTransaction(lua_State* L);
int finishTransactionLua(lua_State* L);

// Registers the calls both bindings share: sharedStore, purgeSharedStore,
// canMakePurchases, cancelLoadProducts, isProductLoaded and purchase, inside the class table of
// "CCStore" (between its tolua_beginmodule and tolua_endmodule).
void registerSharedCalls(lua_State* L);

}  // namespace cocos2d::luabinding::store

namespace cocos2d::luabinding {

// The engine's binding of CCStore, with the listener calls under the engine's names:
// postInitWithTransactionListener, loadProducts and finishTransaction. Inside the global module
// that tolua_Cocos2d_open has begun.
void openStore(lua_State* L);

}  // namespace cocos2d::luabinding
