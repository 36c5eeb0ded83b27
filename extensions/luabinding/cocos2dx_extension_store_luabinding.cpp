#include "extensions/luabinding/cocos2dx_extension_store_luabinding.h"

#include <string>

#include "CCStore.h"
#include "CCStoreLuaCalls.h"
#include "extensions/ios/channel/SDKGameManager.h"
#include "extensions/luabinding/LuaBindingModule.h"
#include "runtime/foundation/Value.h"

namespace {

// A channel that keeps its own purchase records learns of each completed purchase; the adapter
// is looked up at each purchase, since the channel may change while the game runs.
void handOverToChannelAdapter(const std::string& productIdentifier) {
    SDKGameManager::appStorePostBack(foundation::Value(productIdentifier.c_str()));
}

}  // namespace

int luaopen_cocos2dx_extension_store(lua_State* L) {
    cocos2d::extra::CCStore::setCompletedPurchaseHandOver(handOverToChannelAdapter);
    namespace store = cocos2d::luabinding::store;
    tolua_open(L);
    binding::declareType<cocos2d::extra::CCStore>(L, "CCStore");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_cclass(L, "CCStore", "CCStore", "", nullptr);
    tolua_beginmodule(L, "CCStore");
    store::registerSharedCalls(L);
    tolua_function(L, "postInitWithTransactionListenerLua", store::postInitWithTransactionListenerLua);
    tolua_function(L, "loadProductsLua", store::loadProductsLua);
    tolua_function(L, "finishTransactionLua", store::finishTransactionLua);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}
