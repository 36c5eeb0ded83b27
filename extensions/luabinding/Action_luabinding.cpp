/*
 * Gives scripts a create call for each of three timed actions. Each create function checks the
 * script's argument list, converts the values from their stack slots, and answers the new action
 * tagged with its own class name. The open function declares the types first and then registers
 * one class table per action inside the global module. The create functions share no state, so
 * scripts may call them in any order once the module is open.
 */
#include "extensions/luabinding/Action_luabinding.h"

#include "CCActionInterval.h"
#include "extensions/luabinding/LuaBindingArguments.h"
#include "extensions/luabinding/LuaBindingModule.h"
#include "extensions/luabinding/LuaBindingResults.h"
#include "extensions/src/action/FlipAction.h"
#include "extensions/src/action/LabelAction.h"
#include "extensions/src/action/ShakeAction.h"

namespace {

// One constant serves as declared type, registered class, checked class table and tag of the
// pushed result, so all four agree.
constexpr const char* kLabelAction = "LabelAction";
constexpr const char* kShakeAction = "ShakeAction";
constexpr const char* kFlipAction = "FlipAction";

int labelActionCreate(lua_State* L) {
    binding::Arguments arguments(L);
    // For LabelAction:create(1.5, 100) slot 1 holds the class table, slot 2 is 1.5 and slot 3 is
    // 100; end(4) states that nothing may follow.
    if (!arguments.classTable(kLabelAction).number(2).number(3).end(4).ok()) {
        return arguments.raise("create");
    }
    const float duration = binding::floatAt(L, 2);
    const int targetValue = binding::intAt(L, 3);
    binding::pushEngineObject(L, LabelAction::create(duration, targetValue), kLabelAction);
    return 1;
}

int shakeActionCreate(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kShakeAction).number(2).number(3).number(4).end(5).ok()) {
        return arguments.raise("create");
    }
    const float duration = binding::floatAt(L, 2);
    const float rangeX = binding::floatAt(L, 3);
    const float rangeY = binding::floatAt(L, 4);
    binding::pushEngineObject(L, ShakeAction::create(duration, rangeX, rangeY), kShakeAction);
    return 1;
}

int flipActionCreate(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kFlipAction).number(2).boolean(3).number(4).end(5).ok()) {
        return arguments.raise("create");
    }
    const float duration = binding::floatAt(L, 2);
    const bool horizontal = binding::booleanAt(L, 3);
    const float interval = binding::floatAt(L, 4);
    binding::pushEngineObject(L, FlipAction::create(duration, horizontal, interval), kFlipAction);
    return 1;
}

// The base name lets tolua find inherited calls on the action. The null collector means that this
// class registers no release for when Lua drops the userdata.
void registerAction(lua_State* L, const char* name, lua_CFunction create) {
    tolua_cclass(L, name, name, "CCActionInterval", nullptr);
    tolua_beginmodule(L, name);
    tolua_function(L, "create", create);
    tolua_endmodule(L);
}

}  // namespace

int tolua_Action_luabinding_open(lua_State* L) {
    tolua_open(L);
    binding::declareType<LabelAction>(L, kLabelAction);
    binding::declareType<ShakeAction>(L, kShakeAction);
    binding::declareType<FlipAction>(L, kFlipAction);
    // The base must be a known type before registerAction links the three classes to it.
    binding::declareType<cocos2d::CCActionInterval>(L, "CCActionInterval");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    registerAction(L, kLabelAction, labelActionCreate);
    registerAction(L, kShakeAction, shakeActionCreate);
    registerAction(L, kFlipAction, flipActionCreate);
    tolua_endmodule(L);
    return 1;
}

int luaopen_Action_luabinding(lua_State* L) {
    return tolua_Action_luabinding_open(L);
}
