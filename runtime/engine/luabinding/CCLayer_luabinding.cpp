/*
 * Binds the plain layer and the coloured layer to Lua, including the script touch handler of a
 * layer. The functions check the stack, convert the slots, test the receiver for null and then
 * forward to the engine object; simple getters and setters come from shared templates that take
 * the member function as a template argument. openLayer registers it all and has to run after
 * CCNode is declared, with a module open on the Lua stack. CCLayerColor follows CCLayer there
 * because it inherits the touch functions from it.
 */
#include <climits>
#include <typeinfo>

#include "CCLayer.h"
#include "CCLayerColor.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "LuaObjectCalls.h"
#include "toluafix.h"

// CCLayer and CCLayerColor.
namespace cocos2d::luabinding {
namespace {

constexpr char kLayer[] = "CCLayer";
constexpr char kLayerColor[] = "CCLayerColor";
constexpr char kSetTouchEnabled[] = "setTouchEnabled";
constexpr char kIsTouchEnabled[] = "isTouchEnabled";
constexpr char kSetTouchPriority[] = "setTouchPriority";
constexpr char kGetTouchPriority[] = "getTouchPriority";
constexpr char kUnregisterScriptTouchHandler[] = "unregisterScriptTouchHandler";
constexpr char kSetOpacity[] = "setOpacity";
constexpr char kGetOpacity[] = "getOpacity";

int create(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCLayer").end(2).ok()) {
        return arguments.raise("create");
    }
    pushObject(L, CCLayer::create(), "CCLayer");
    return 1;
}

// registerScriptTouchHandler(handler [, isMultiTouches = false [, priority = INT_MIN [, swallows =
// false]]]). The layer owns the handler from here on.
int registerScriptTouchHandler(lua_State* L) {
    Arguments arguments(L);
    // The optional arguments are positional: a script that wants to set swallows has to pass
    // multi-touch and priority too. For example, (handler, true) gives multi-touch on, priority
    // INT_MIN and swallows false.
    arguments.self("CCLayer").function(2).optionalBoolean(3).optionalNumber(4).optionalBoolean(5).end(6);
    if (!arguments.ok()) {
        return arguments.raise("registerScriptTouchHandler");
    }
    CCLayer* self = objectAt<CCLayer>(L, 1);
    // Lua functions have no C++ pointer to keep, so toluafix stores the function in the Lua
    // registry and returns an integer for it. That reference keeps the function from being
    // collected; the ScriptHandler built from the number below carries it into the layer.
    const int handler = toluafix_ref_function(L, 2, 0);
    const bool multiTouches = booleanArgument(L, 3, false);
    const int priority = numberArgument(L, 4, INT_MIN);
    const bool swallows = booleanArgument(L, 5, false);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "registerScriptTouchHandler");
    }
    self->registerScriptTouchHandler(ScriptHandler(handler), multiTouches, priority, swallows);
    return 0;
}

// create(), create(color), create(color, width, height).
int createColor(lua_State* L) {
    // The three forms are checked side by side on the same stack, and end makes them exclude one
    // another. create(color) fails withSize at slot 3 and passes withColor. create(color, 100)
    // fits none: withSize misses slot 4, withColor finds slot 3 filled and plain finds slot 2
    // filled, so it raises with the message of the plain form.
    Arguments withSize(L);
    withSize.classTable("CCLayerColor").value(2, "ccColor4B").number(3).number(4).end(5);
    Arguments withColor(L);
    withColor.classTable("CCLayerColor").value(2, "ccColor4B").end(3);
    Arguments plain(L);
    plain.classTable("CCLayerColor").end(2);
    if (!withSize.ok() && !withColor.ok() && !plain.ok()) {
        return plain.raise("create");
    }
    CCLayerColor* layer = nullptr;
    if (withSize.ok()) {
        // The colour is dereferenced only in branches whose check has found a ccColor4B in slot 2;
        // in the plain form that slot is empty.
        const ccColor4B color = *static_cast<const ccColor4B*>(tolua_tousertype(L, 2, nullptr));
        layer = CCLayerColor::create(color, floatArgument(L, 3, 0), floatArgument(L, 4, 0));
    } else if (withColor.ok()) {
        layer = CCLayerColor::create(*static_cast<const ccColor4B*>(tolua_tousertype(L, 2, nullptr)));
    } else {
        layer = CCLayerColor::create();
    }
    pushObject(L, layer, "CCLayerColor");
    return 1;
}

int setColor(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCLayerColor").value(2, "ccColor3B").end(3).ok()) {
        return arguments.raise("setColor");
    }
    CCLayerColor* self = objectAt<CCLayerColor>(L, 1);
    // Copied out of the userdata, so the setter works on a local colour and not on the script's
    // value.
    const ccColor3B color = *static_cast<const ccColor3B*>(tolua_tousertype(L, 2, nullptr));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setColor");
    }
    self->setColor(color);
    return 0;
}

int getColor(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCLayerColor").end(2).ok()) {
        return arguments.raise("getColor");
    }
    const CCLayerColor* self = objectAt<CCLayerColor>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getColor");
    }
    pushValueCopy(L, self->getColor(), "ccColor3B");
    return 1;
}

int setOpacity(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCLayerColor").number(2).end(3).ok()) {
        return arguments.raise(kSetOpacity);
    }
    CCLayerColor* self = objectAt<CCLayerColor>(L, 1);
    const GLubyte opacity = toByte(tolua_tonumber(L, 2, 0));
    if (self == nullptr) {
        return raiseInvalidSelf(L, kSetOpacity);
    }
    self->setOpacity(opacity);
    return 0;
}

}  // namespace

// Maps both C++ types to their Lua names, then declares the classes, base first. Each function
// name passed as a template argument is the one that the shared template has for its messages, so
// it should match the registered name beside it.
void openLayer(lua_State* L) {
    toluafix_add_type_mapping(typeid(CCLayer).hash_code(), "CCLayer");
    toluafix_add_type_mapping(typeid(CCLayerColor).hash_code(), "CCLayerColor");

    tolua_cclass(L, "CCLayer", "CCLayer", "CCNode", nullptr);
    tolua_beginmodule(L, "CCLayer");
    tolua_function(L, "create", create);
    tolua_function(L, "setTouchEnabled",
                   setBool<CCLayer, kLayer, kSetTouchEnabled, &CCLayer::setTouchEnabled>);
    tolua_function(L, "isTouchEnabled", getBool<CCLayer, kLayer, kIsTouchEnabled, &CCLayer::isTouchEnabled>);
    tolua_function(L, "setTouchPriority",
                   setInt<CCLayer, kLayer, kSetTouchPriority, &CCLayer::setTouchPriority>);
    tolua_function(L, "getTouchPriority",
                   getNumber<CCLayer, kLayer, kGetTouchPriority, &CCLayer::getTouchPriority>);
    tolua_function(L, "registerScriptTouchHandler", registerScriptTouchHandler);
    tolua_function(L, "unregisterScriptTouchHandler",
                   callWithoutArguments<CCLayer, kLayer, kUnregisterScriptTouchHandler,
                                        &CCLayer::unregisterScriptTouchHandler>);
    tolua_endmodule(L);

    tolua_cclass(L, "CCLayerColor", "CCLayerColor", "CCLayer", nullptr);
    tolua_beginmodule(L, "CCLayerColor");
    // Unlike overloads split over several functions, all forms of create live in this one
    // function, so one registration is enough and its position does not matter.
    tolua_function(L, "create", createColor);
    tolua_function(L, "setColor", setColor);
    tolua_function(L, "getColor", getColor);
    tolua_function(L, "setOpacity", setOpacity);
    tolua_function(L, "getOpacity",
                   getNumber<CCLayerColor, kLayerColor, kGetOpacity, &CCLayerColor::getOpacity>);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
