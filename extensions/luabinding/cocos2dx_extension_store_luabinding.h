#pragma once

struct lua_State;

// The game's store module: the engine's class "CCStore" registered again (no base), with the
// listener calls under the names the game's scripts use, postInitWithTransactionListenerLua,
// loadProductsLua and finishTransactionLua, beside the store's other calls: sharedStore,
// purgeSharedStore, canMakePurchases, cancelLoadProducts, isProductLoaded and purchase. The
// engine binding's names stay in the same class table and reach the same store.
//
// Opening it also connects the store to the channel bridge: a completed purchase reaches the
// current channel adapter's appStorePostBack: with its product identifier, before the script's
// listener. Returns 1.
int luaopen_cocos2dx_extension_store(lua_State* L);
