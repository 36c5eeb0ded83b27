// The engine classes the system adds or changes, as scripts see them: the particle system (with
// its creation and timing calls), the CocosBuilder animation manager, the edit box and the scroll
// view as classes native modules take (with their engine bases), and the asset updater with the
// calls of its script binding.

#include <typeinfo>

#include "AssetsManager.h"
#include "CCBAnimationManager.h"
#include "CCEditBox.h"
#include "CCParticleSystem.h"
#include "CCScrollView.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "tolua++.h"
#include "toluafix.h"

namespace cocos2d::luabinding {

namespace {

using extension::AssetsManager;

// A plain pointer is enough here because this name is passed only at run time; the method names
// below are arrays because they serve as template arguments.
constexpr const char* kAssetsManager = "AssetsManager";

// Casts slot 1 without a type check of its own. The script-facing calls run arguments.self first,
// while collectAssetsManager relies on Lua passing the userdata being collected.
AssetsManager* assetsManagerAt(lua_State* L) {
    return static_cast<AssetsManager*>(tolua_tousertype(L, 1, nullptr));
}

// The script owns a manager from new (delete destroys it); new_local gives it to the collector.
template <bool collected>
int newAssetsManager(lua_State* L) {
    Arguments arguments(L);
    // Slot 1 is the class table and the three texts follow it. Each text is declared optional, so
    // a script may call new with none of them.
    if (!arguments.classTable(kAssetsManager)
             .optionalString(2)
             .optionalString(3)
             .optionalString(4)
             .end(5)
             .ok()) {
        return arguments.raise("new");
    }
    // A text that was left out reaches the constructor as nullptr, not as "".
    auto* manager = new AssetsManager(tolua_tostring(L, 2, nullptr), tolua_tostring(L, 3, nullptr),
                                      tolua_tostring(L, 4, nullptr));
    tolua_pushusertype(L, manager, kAssetsManager);
    // Registration has to follow the push: the new userdata is then on top of the stack, so
    // lua_gettop gives its index. Only the new_local and .call variants contain this step.
    if constexpr (collected) {
        tolua_register_gc(L, lua_gettop(L));
    }
    return 1;
}

int deleteAssetsManager(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kAssetsManager).end(2).ok()) {
        return arguments.raise("delete");
    }
    AssetsManager* self = assetsManagerAt(L);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "delete");
    }
    // The script can still hold the userdata after this call, so it is dealt with before the
    // manager is destroyed, while the pointer it carries is still valid.
    forgetUserdata(L, 1);
    delete self;
    return 0;
}

// Lua calls this when it collects a manager registered with tolua_register_gc, so there is no
// script argument list to check. A null pointer is harmless, since delete ignores it.
int collectAssetsManager(lua_State* L) {
    delete assetsManagerAt(L);
    return 0;
}

// A call with no arguments and no result, or one boolean or text result.
template <const char* name, typename Call>
int selfCall(lua_State* L, Call call) {
    // Holds the checks shared by the calls that take only self, so that call runs with a non-null
    // manager. The callable returns the number of values it pushed, and that number goes back to
    // Lua unchanged.
    Arguments arguments(L);
    if (!arguments.self(kAssetsManager).end(2).ok()) {
        return arguments.raise(name);
    }
    AssetsManager* self = assetsManagerAt(L);
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    return call(self);
}

// Each of these is the template argument of one selfCall below and supplies the method name in its
// error messages.
constexpr char kCheckUpdate[] = "checkUpdate";
constexpr char kUpdate[] = "update";
constexpr char kGetVersion[] = "getVersion";
constexpr char kDeleteVersion[] = "deleteVersion";
constexpr char kGetPackageUrl[] = "getPackageUrl";
constexpr char kGetVersionFileUrl[] = "getVersionFileUrl";
constexpr char kGetStoragePath[] = "getStoragePath";
constexpr char kGetConnectionTimeout[] = "getConnectionTimeout";
constexpr char kUnregisterScriptHandler[] = "unregisterScriptHandler";

int checkUpdate(lua_State* L) {
    // The callable captures L because it pushes a result; those that return nothing to the script
    // capture nothing.
    return selfCall<kCheckUpdate>(L, [L](AssetsManager* self) {
        tolua_pushboolean(L, self->checkUpdate());
        return 1;
    });
}
int update(lua_State* L) {
    // Returning 0 tells Lua that nothing was pushed, so the script gets no value from update.
    return selfCall<kUpdate>(L, [](AssetsManager* self) {
        self->update();
        return 0;
    });
}
int getVersion(lua_State* L) {
    return selfCall<kGetVersion>(L, [L](AssetsManager* self) {
        // The local string keeps the text alive while Lua copies it. Passing the length avoids
        // relying on a terminating zero.
        const std::string version = self->getVersion();
        lua_pushlstring(L, version.data(), version.size());
        return 1;
    });
}
int deleteVersion(lua_State* L) {
    return selfCall<kDeleteVersion>(L, [](AssetsManager* self) {
        self->deleteVersion();
        return 0;
    });
}
int getPackageUrl(lua_State* L) {
    return selfCall<kGetPackageUrl>(L, [L](AssetsManager* self) {
        // lua_pushstring copies the text, so the script's value does not depend on the manager
        // afterwards. A null pointer would be pushed as nil.
        lua_pushstring(L, self->getPackageUrl());
        return 1;
    });
}
int getVersionFileUrl(lua_State* L) {
    return selfCall<kGetVersionFileUrl>(L, [L](AssetsManager* self) {
        lua_pushstring(L, self->getVersionFileUrl());
        return 1;
    });
}
int getStoragePath(lua_State* L) {
    return selfCall<kGetStoragePath>(L, [L](AssetsManager* self) {
        lua_pushstring(L, self->getStoragePath());
        return 1;
    });
}
int getConnectionTimeout(lua_State* L) {
    return selfCall<kGetConnectionTimeout>(L, [L](AssetsManager* self) {
        tolua_pushnumber(L, self->getConnectionTimeout());
        return 1;
    });
}
int unregisterScriptHandler(lua_State* L) {
    return selfCall<kUnregisterScriptHandler>(L, [](AssetsManager* self) {
        // The counterpart of registerScriptHandler. It needs no argument, because
        // registerScriptHandler takes no key under which several handlers could be told apart.
        self->unregisterScriptHandler();
        return 0;
    });
}

// A text setter; nil is the empty text.
template <const char* name, void (AssetsManager::*setter)(const char*)>
int setText(lua_State* L) {
    // One binding for the three text properties. setText<kSetStoragePath,
    // &AssetsManager::setStoragePath>, for example, serves the script's setStoragePath.
    Arguments arguments(L);
    if (!arguments.self(kAssetsManager).string(2).end(3).ok()) {
        return arguments.raise(name);
    }
    AssetsManager* self = assetsManagerAt(L);
    // The pointer refers to memory owned by Lua and is only dependable while the value is on the
    // stack, so a setter that keeps the text needs its own copy. A nil arrives as nullptr and is
    // passed on in that form.
    const char* text = tolua_tostring(L, 2, nullptr);
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    (self->*setter)(text);
    return 0;
}

// Template arguments for setText, matched with their setters in openEngineChanges.
constexpr char kSetPackageUrl[] = "setPackageUrl";
constexpr char kSetVersionFileUrl[] = "setVersionFileUrl";
constexpr char kSetStoragePath[] = "setStoragePath";

int setConnectionTimeout(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kAssetsManager).number(2).end(3).ok()) {
        return arguments.raise("setConnectionTimeout");
    }
    AssetsManager* self = assetsManagerAt(L);
    const int timeout = numberArgument(L, 2, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setConnectionTimeout");
    }
    // Zero and negative numbers become 0 before the conversion to unsigned: -5 gives 0 and 30
    // stays 30. Cast directly, -5 would wrap to 4294967291 with a 32-bit unsigned int.
    self->setConnectionTimeout(timeout > 0 ? static_cast<unsigned int>(timeout) : 0u);
    return 0;
}

// The expected SHA-256 of the package, in hex; nil or "" checks nothing.
int setExpectedPackageSha256(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kAssetsManager).string(2).end(3).ok()) {
        return arguments.raise("setExpectedPackageSha256");
    }
    AssetsManager* self = assetsManagerAt(L);
    const char* digest = tolua_tostring(L, 2, nullptr);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setExpectedPackageSha256");
    }
    // nil is turned into an empty text here, so both ways of giving no digest reach the manager as
    // the same value.
    self->setExpectedPackageSha256(digest != nullptr ? digest : "");
    return 0;
}

// The manager owns the handler from here on (released when replaced, unregistered or destroyed).
int registerScriptHandler(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kAssetsManager).function(2).end(3).ok()) {
        return arguments.raise("registerScriptHandler");
    }
    AssetsManager* self = assetsManagerAt(L);
    // The function is stored as an integer reference, which is what the manager keeps in order to
    // call back into the script.
    const int handler = toluafix_ref_function(L, 2, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "registerScriptHandler");
    }
    // The manager takes the bare integer, whereas the control and scheduler bindings wrap theirs
    // in a ScriptHandler.
    self->registerScriptHandler(handler);
    return 0;
}

int createParticleSystem(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCParticleSystem").number(2).end(3).ok()) {
        return arguments.raise("createWithTotalParticles");
    }
    // Read as a signed int so that a negative count can be recognised. Below, -1 becomes 0 and 250
    // stays 250, where a direct cast of -1 would ask for the largest unsigned number of particles.
    const int total = numberArgument(L, 2, 0);
    pushObject(L,
               CCParticleSystem::createWithTotalParticles(total > 0 ? static_cast<unsigned int>(total) : 0u),
               "CCParticleSystem");
    return 1;
}

// A float setter of the particle system.
template <const char* name, void (CCParticleSystem::*setter)(float)>
int setParticleFloat(lua_State* L) {
    // The setter is a template argument, so each property gets a separate function that can be
    // registered with Lua directly, with no lookup at run time.
    Arguments arguments(L);
    if (!arguments.self("CCParticleSystem").number(2).end(3).ok()) {
        return arguments.raise(name);
    }
    auto* self = objectAt<CCParticleSystem>(L, 1);
    const float value = floatArgument(L, 2, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    (self->*setter)(value);
    return 0;
}

// Template arguments for setParticleFloat, one for each setter registered on CCParticleSystem.
constexpr char kSetDuration[] = "setDuration";
constexpr char kSetEmissionRate[] = "setEmissionRate";
constexpr char kSetLife[] = "setLife";
constexpr char kSetSpeed[] = "setSpeed";

int getParticleCount(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCParticleSystem").end(2).ok()) {
        return arguments.raise("getParticleCount");
    }
    auto* self = objectAt<CCParticleSystem>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getParticleCount");
    }
    tolua_pushnumber(L, self->getParticleCount());
    return 1;
}

// Scripts can only read the time scale through this module; no matching setter is registered with
// it.
int getTimeScale(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCParticleSystem").end(2).ok()) {
        return arguments.raise("getTimeScale");
    }
    auto* self = objectAt<CCParticleSystem>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getTimeScale");
    }
    tolua_pushnumber(L, self->getTimeScale());
    return 1;
}

}  // namespace

// Registers the classes one after another. The type mappings cover the four classes derived from
// engine objects; AssetsManager has none, as newAssetsManager pushes it under an explicit name.
void openEngineChanges(lua_State* L) {
    toluafix_add_type_mapping(typeid(CCParticleSystem).hash_code(), "CCParticleSystem");
    toluafix_add_type_mapping(typeid(extension::CCBAnimationManager).hash_code(), "CCBAnimationManager");
    toluafix_add_type_mapping(typeid(extension::CCEditBox).hash_code(), "CCEditBox");
    toluafix_add_type_mapping(typeid(extension::CCScrollView).hash_code(), "CCScrollView");
    // With CCNode as base, scripts can position and add a particle system through the node calls,
    // so only its own calls are bound here.
    tolua_cclass(L, "CCParticleSystem", "CCParticleSystem", "CCNode", nullptr);
    tolua_beginmodule(L, "CCParticleSystem");
    tolua_function(L, "createWithTotalParticles", createParticleSystem);
    tolua_function(L, "setDuration", setParticleFloat<kSetDuration, &CCParticleSystem::setDuration>);
    tolua_function(L, "setEmissionRate",
                   setParticleFloat<kSetEmissionRate, &CCParticleSystem::setEmissionRate>);
    tolua_function(L, "setLife", setParticleFloat<kSetLife, &CCParticleSystem::setLife>);
    tolua_function(L, "setSpeed", setParticleFloat<kSetSpeed, &CCParticleSystem::setSpeed>);
    tolua_function(L, "getParticleCount", getParticleCount);
    tolua_function(L, "getTimeScale", getTimeScale);
    tolua_endmodule(L);
    // These three classes get no calls of their own here. Registering them gives their objects a
    // script type and a base, so that inherited calls work and native modules can check for the
    // type.
    tolua_cclass(L, "CCBAnimationManager", "CCBAnimationManager", "CCObject", nullptr);
    tolua_cclass(L, "CCEditBox", "CCEditBox", "CCNode", nullptr);
    tolua_cclass(L, "CCScrollView", "CCScrollView", "CCLayer", nullptr);

    // Unlike the classes above, this one has no base and does have a collector, which destroys the
    // managers made by new_local or by calling the class.
    tolua_cclass(L, kAssetsManager, kAssetsManager, "", collectAssetsManager);
    tolua_beginmodule(L, kAssetsManager);
    // Managers from new stay alive until the script calls delete; the two variants below hand
    // theirs to the collector.
    tolua_function(L, "new", newAssetsManager<false>);
    tolua_function(L, "new_local", newAssetsManager<true>);
    // The .call entry is what runs when a script calls the class itself, as in AssetsManager(a, b,
    // c).
    tolua_function(L, ".call", newAssetsManager<true>);
    tolua_function(L, "delete", deleteAssetsManager);
    tolua_function(L, "checkUpdate", checkUpdate);
    tolua_function(L, "update", update);
    tolua_function(L, "getVersion", getVersion);
    tolua_function(L, "deleteVersion", deleteVersion);
    tolua_function(L, "getPackageUrl", getPackageUrl);
    // The setters come from setText and the getters from selfCall, so a further text property
    // needs a name constant, a getter function and two lines here.
    tolua_function(L, "setPackageUrl", setText<kSetPackageUrl, &AssetsManager::setPackageUrl>);
    tolua_function(L, "getVersionFileUrl", getVersionFileUrl);
    tolua_function(L, "setVersionFileUrl", setText<kSetVersionFileUrl, &AssetsManager::setVersionFileUrl>);
    tolua_function(L, "getStoragePath", getStoragePath);
    tolua_function(L, "setStoragePath", setText<kSetStoragePath, &AssetsManager::setStoragePath>);
    tolua_function(L, "getConnectionTimeout", getConnectionTimeout);
    tolua_function(L, "setConnectionTimeout", setConnectionTimeout);
    tolua_function(L, "setExpectedPackageSha256", setExpectedPackageSha256);
    tolua_function(L, "registerScriptHandler", registerScriptHandler);
    tolua_function(L, "unregisterScriptHandler", unregisterScriptHandler);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
