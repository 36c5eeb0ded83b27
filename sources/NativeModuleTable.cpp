#include "sources/NativeModuleTable.h"

extern "C" {
#include "lua.h"

// The protobuf runtime the script host carries ("protobuf.c").
int luaopen_protobuf_c(lua_State* state);
}

#include "extensions/luabinding/Action_luabinding.h"
#include "extensions/luabinding/CCGLProgram_luabinding.h"
#include "extensions/luabinding/LQCommonFun_luabinding.h"
#include "extensions/luabinding/LQLabelTTF_luabinding.h"
#include "extensions/luabinding/LQMenuItemSprite_luabinding.h"
#include "extensions/luabinding/LQSprite_luabinding.h"
#include "extensions/luabinding/LQUI_luabinding.h"
#include "extensions/luabinding/LQVisitLayer_luabinding.h"
#include "extensions/luabinding/TVWork_luabinding.h"
#include "extensions/luabinding/cocos2dx_extension_store_luabinding.h"
#include "extensions/luabinding/UploadRes_luabinding.h"
#include "runtime/foundation/Log.h"

namespace {

// Entries whose module is not built yet are null; each fills its own line when it lands.
constexpr NativeModule kNativeModules[] = {
    {"luaopen_LQSprite_luabinding", luaopen_LQSprite_luabinding},
    {"luaopen_LQVisitLayer_luabinding", luaopen_LQVisitLayer_luabinding},
    {"luaopen_LQLabelTTF_luabinding", luaopen_LQLabelTTF_luabinding},
    {"luaopen_LQCommonFun_luabinding", luaopen_LQCommonFun_luabinding},
    {"luaopen_LQUI_luabinding", luaopen_LQUI_luabinding},
    {"luaopen_Action_luabinding", luaopen_Action_luabinding},
    {"luaopen_TVWork_luabinding", luaopen_TVWork_luabinding},
    {"luaopen_protobuf_c", luaopen_protobuf_c},
    {"luaopen_UploadRes_luabinding", luaopen_UploadRes_luabinding},
    {"luaopen_CCGLProgram_luabinding", luaopen_CCGLProgram_luabinding},
    {"luaopen_LQMenuItemSprite_luabinding", luaopen_LQMenuItemSprite_luabinding},
    {"luaopen_cocos2dx_extension_store", luaopen_cocos2dx_extension_store},
};

}  // namespace

std::span<const NativeModule> NativeModuleTable::modules() {
    return kNativeModules;
}

std::vector<std::string> NativeModuleTable::open(lua_State* state, std::span<const NativeModule> table) {
    std::vector<std::string> opened;
    for (const NativeModule& module : table) {
        if (module.entry == nullptr) {
            continue;
        }
        // A protected call: an entry function that raises must not unwind through this frame, and
        // whatever an entry leaves on the stack (its module table) is dropped.
        lua_pushcfunction(state, module.entry);
        if (lua_pcall(state, 0, 0, 0) != 0) {
            foundation::Log::format(
                "native module %s failed to open: %s", module.entryName,
                lua_tostring(state, -1) != nullptr ? lua_tostring(state, -1) : "(no message)");
            lua_pop(state, 1);
            continue;
        }
        opened.emplace_back(module.entryName);
    }
    return opened;
}
