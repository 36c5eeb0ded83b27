#include "LuaCocos2dModules.h"

// Script classes of the engine that native modules derive from, registered with their engine
// base chain before any module opens. tolua++ copies a base's list of supers into a class when
// the class is registered, so a module class whose base was missing (or registered before its
// own base) would fail every "object of class CCNode" check. The calls of these classes grow
// with the engine's own classes; until then a class table carries the calls its bases give.
namespace cocos2d::luabinding {
namespace {

struct ScriptBaseClass {
    const char* name;
    const char* base;
};

// In registration order: every base comes before the classes that name it (CCNode, CCLayer,
// CCSprite, the labels and the menus are registered before these).
constexpr ScriptBaseClass kScriptBaseClasses[] = {
    {"CCControl", "CCLayer"},
    {"CCControlButton", "CCControl"},
    {"CCScale9Sprite", "CCNode"},
};

}  // namespace

void openScriptBaseClasses(lua_State* L) {
    for (const ScriptBaseClass& scriptClass : kScriptBaseClasses) {
        tolua_cclass(L, scriptClass.name, scriptClass.name, scriptClass.base, nullptr);
    }
    openControls(L);
}

}  // namespace cocos2d::luabinding
