/*
 * Makes LQMenuItemSprite available to Lua with a factory and two setters for its scaling. The
 * functions check the script's arguments by type and position before reading them, and the setters
 * also refuse a receiver whose object is gone. The open function declares the class, its base and
 * the argument type, then registers the calls in a global class table.
 */
#include "extensions/luabinding/LQMenuItemSprite_luabinding.h"

#include "CCMenuItemSprite.h"
#include "CCNode.h"
#include "extensions/luabinding/LuaBindingArguments.h"
#include "extensions/luabinding/LuaBindingModule.h"
#include "extensions/luabinding/LuaBindingResults.h"
#include "extensions/src/LQMenuItemSprite/LQMenuItemSprite.h"

namespace {

constexpr const char* kLQMenuItemSprite = "LQMenuItemSprite";

int create(lua_State* L) {
    binding::Arguments arguments(L);
    // Slots 2 and 3 are required and slot 4 may be missing, so create(a, b) and create(a, b, c)
    // both pass, while a further argument in slot 5 fails end(5).
    if (!arguments.classTable(kLQMenuItemSprite)
             .object(2, "CCNode")
             .object(3, "CCNode")
             .optionalObject(4, "CCNode")
             .end(5)
             .ok()) {
        return arguments.raise("create");
    }
    cocos2d::CCNode* normalSprite = binding::objectAt<cocos2d::CCNode>(L, 2);
    cocos2d::CCNode* selectedSprite = binding::objectAt<cocos2d::CCNode>(L, 3);
    cocos2d::CCNode* disabledSprite = binding::objectAt<cocos2d::CCNode>(L, 4);
    binding::pushEngineObject(L, LQMenuItemSprite::create(normalSprite, selectedSprite, disabledSprite),
                              kLQMenuItemSprite);
    return 1;
}

int setScaleOffset(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLQMenuItemSprite).number(2).end(3).ok()) {
        return arguments.raise("setScaleOffset");
    }
    LQMenuItemSprite* self = binding::objectAt<LQMenuItemSprite>(L, 1);
    const float scaleOffset = binding::floatAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setScaleOffset");
    }
    self->setScaleOffset(scaleOffset);
    return 0;
}

// Scripts reach this call by exactly this spelling, which the error text and the registration
// repeat. Changing the registered name would break scripts that use it.
int setScaleEnalbed(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLQMenuItemSprite).boolean(2).end(3).ok()) {
        return arguments.raise("setScaleEnalbed");
    }
    LQMenuItemSprite* self = binding::objectAt<LQMenuItemSprite>(L, 1);
    const bool scaleEnabled = binding::booleanAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setScaleEnalbed");
    }
    self->setScaleEnalbed(scaleEnabled);
    return 0;
}

}  // namespace

int tolua_LQMenuItemSprite_luabinding_open(lua_State* L) {
    tolua_open(L);
    binding::declareType<LQMenuItemSprite>(L, kLQMenuItemSprite);
    binding::declareType<cocos2d::CCMenuItemSprite>(L, "CCMenuItemSprite");
    // CCNode is declared because create checks its sprite arguments against that name.
    binding::declareType<cocos2d::CCNode>(L, "CCNode");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    // No collector function is given, so a script that drops its reference does not delete the
    // menu item.
    tolua_cclass(L, kLQMenuItemSprite, kLQMenuItemSprite, "CCMenuItemSprite", nullptr);
    tolua_beginmodule(L, kLQMenuItemSprite);
    tolua_function(L, "create", create);
    tolua_function(L, "setScaleOffset", setScaleOffset);
    tolua_function(L, "setScaleEnalbed", setScaleEnalbed);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}

int luaopen_LQMenuItemSprite_luabinding(lua_State* L) {
    return tolua_LQMenuItemSprite_luabinding_open(L);
}
