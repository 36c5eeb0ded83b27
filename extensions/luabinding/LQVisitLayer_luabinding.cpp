/*
 * Lets scripts create two kinds of layer and, on the mask layer, set a touch rectangle and a
 * script handler. Each entry checks its arguments in stack order, converts them, calls the native
 * class and returns the number of results it left on the Lua stack. The entries keep no state of
 * their own; the open function at the end puts them into class tables, and scripts reach them only
 * through those tables.
 */
#include "extensions/luabinding/LQVisitLayer_luabinding.h"

#include "CCGeometry.h"
#include "CCLayerColor.h"
#include "ccTypes.h"
#include "extensions/luabinding/LuaBindingArguments.h"
#include "extensions/luabinding/LuaBindingModule.h"
#include "extensions/luabinding/LuaBindingResults.h"
#include "extensions/src/LQVisitLayer/LQMaskLayer.h"
#include "extensions/src/LQVisitLayer/LQVisitLayer.h"

namespace {

constexpr const char* kLQVisitLayer = "LQVisitLayer";
constexpr const char* kLQMaskLayer = "LQMaskLayer";

// Stack slots: 1 is the class table, 2 the colour, 3 the width, 4 the height; end(5) rejects a
// fifth argument. A width of 320.7 is cut to 320 by intAt and becomes 320.0f.
int visitLayerCreate(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQVisitLayer).value(2, "ccColor4B").number(3).number(4).end(5).ok()) {
        return arguments.raise("create");
    }
    const cocos2d::ccColor4B color = binding::valueAt<cocos2d::ccColor4B>(L, 2);
    // Whole numbers, as the layer's size is given in whole points.
    const auto width = static_cast<float>(binding::intAt(L, 3));
    const auto height = static_cast<float>(binding::intAt(L, 4));
    // A null from create is pushed as nil, so there is one result either way.
    binding::pushEngineObject(L, LQVisitLayer::create(color, width, height), kLQVisitLayer);
    return 1;
}

int maskLayerCreate(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQMaskLayer).value(2, "ccColor4B").end(3).ok()) {
        return arguments.raise("create");
    }
    const cocos2d::ccColor4B color = binding::valueAt<cocos2d::ccColor4B>(L, 2);
    binding::pushEngineObject(L, LQMaskLayer::create(color), kLQMaskLayer);
    return 1;
}

int maskLayerSetTouchRect(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLQMaskLayer).value(2, "CCRect").end(3).ok()) {
        return arguments.raise("setTouchRect");
    }
    LQMaskLayer* self = binding::objectAt<LQMaskLayer>(L, 1);
    // Dereferencing slot 2 relies on the value check above having passed; self has had no such
    // guarantee and is tested separately.
    const cocos2d::CCRect rect = binding::valueAt<cocos2d::CCRect>(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setTouchRect");
    }
    self->setTouchRect(rect);
    return 0;
}

int maskLayerRegisterHandler(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLQMaskLayer).function(2).end(3).ok()) {
        return arguments.raise("registerScriptEventHandler");
    }
    LQMaskLayer* self = binding::objectAt<LQMaskLayer>(L, 1);
    // Turns the function in slot 2 into a new id, so registering the same function twice passes
    // two different ids to the layer.
    const cocos2d::ScriptHandler handler = binding::takeHandler(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "registerScriptEventHandler");
    }
    self->registerScriptEventHandler(handler);
    return 0;
}

int maskLayerUnregisterHandler(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLQMaskLayer).end(2).ok()) {
        return arguments.raise("unregisterScriptEventHandler");
    }
    LQMaskLayer* self = binding::objectAt<LQMaskLayer>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "unregisterScriptEventHandler");
    }
    // No id is passed: the script cannot choose which handler goes, the layer decides from what it
    // holds.
    self->unregisterScriptEventHandler();
    return 0;
}

}  // namespace

int tolua_LQVisitLayer_luabinding_open(lua_State* L) {
    tolua_open(L);
    // The names must be declared before the classes are registered, and they must match the
    // strings used in the argument checks above.
    binding::declareType<LQVisitLayer>(L, kLQVisitLayer);
    binding::declareType<LQMaskLayer>(L, kLQMaskLayer);
    binding::declareType<cocos2d::CCLayerColor>(L, "CCLayerColor");
    binding::declareType<cocos2d::ccColor4B>(L, "ccColor4B");
    binding::declareType<cocos2d::CCRect>(L, "CCRect");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    // No collector is given, so collecting the userdata does not delete the layer; its life
    // follows the engine's reference count.
    tolua_cclass(L, kLQVisitLayer, kLQVisitLayer, "CCLayerColor", nullptr);
    tolua_beginmodule(L, kLQVisitLayer);
    tolua_function(L, "create", visitLayerCreate);
    tolua_endmodule(L);
    tolua_cclass(L, kLQMaskLayer, kLQMaskLayer, "CCLayerColor", nullptr);
    tolua_beginmodule(L, kLQMaskLayer);
    tolua_function(L, "create", maskLayerCreate);
    tolua_function(L, "setTouchRect", maskLayerSetTouchRect);
    tolua_function(L, "registerScriptEventHandler", maskLayerRegisterHandler);
    tolua_function(L, "unregisterScriptEventHandler", maskLayerUnregisterHandler);
    tolua_endmodule(L);
    // Closes the global module opened with the null name; each begin needs its own end, or later
    // registrations land in the wrong table.
    tolua_endmodule(L);
    return 1;
}

// Lua's package loader looks for entry points with the luaopen_ prefix.
int luaopen_LQVisitLayer_luabinding(lua_State* L) {
    return tolua_LQVisitLayer_luabinding_open(L);
}
