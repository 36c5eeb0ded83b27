/*
 * Makes controls, control buttons and stretched sprites usable from Lua. Each hand-written binding
 * checks the Lua stack through Arguments, fetches self, calls the engine and returns how many
 * results it pushed; the boolean properties use the setBool and getBool templates instead.
 * openControls creates no class of its own, it only opens the class tables by name and fills them,
 * so those classes have to be registered before it runs. It also publishes the control event
 * values, which scripts pass back when they add or remove a handler.
 */
#include <typeinfo>

#include "CCControl.h"
#include "CCControlButton.h"
#include "CCGeometry.h"
#include "CCScale9Sprite.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "LuaObjectCalls.h"
#include "toluafix.h"

// The calls of the engine's controls and stretched sprite that scripts make on buttons: the
// classes themselves are registered with their base chain by openScriptBaseClasses.
namespace cocos2d::luabinding {
namespace {

// The class and method names given to setBool and getBool are template arguments, which must be
// arrays with static storage; a string literal cannot be one.
constexpr char kControl[] = "CCControl";
constexpr char kButton[] = "CCControlButton";
constexpr char kScale9Sprite[] = "CCScale9Sprite";
constexpr char kSetEnabled[] = "setEnabled";
constexpr char kIsEnabled[] = "isEnabled";
constexpr char kSetZoomOnTouchDown[] = "setZoomOnTouchDown";
constexpr char kGetZoomOnTouchDown[] = "getZoomOnTouchDown";

// Slot 1 holds the class table, as in CCScale9Sprite:create("box.png"), so the file name sits in
// slot 2. Without a name the sprite comes from the create() overload that takes nothing.
int createScale9Sprite(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kScale9Sprite).optionalString(2).end(3).ok()) {
        return arguments.raise("create");
    }
    const char* file = tolua_tostring(L, 2, nullptr);
    pushObject(L, file != nullptr ? CCScale9Sprite::create(file) : CCScale9Sprite::create(), kScale9Sprite);
    return 1;
}

int setPreferredSize(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kScale9Sprite).value(2, "CCSize").end(3).ok()) {
        return arguments.raise("setPreferredSize");
    }
    auto* self = objectAt<CCScale9Sprite>(L, 1);
    // The size is copied out by dereferencing the userdata, which relies on the value check above
    // having accepted slot 2.
    const CCSize size = *static_cast<const CCSize*>(tolua_tousertype(L, 2, nullptr));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setPreferredSize");
    }
    self->setPreferredSize(size);
    return 0;
}

// The control owns the handler from here on (it removes it when replaced, removed or dying).
int addHandleOfControlEvent(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kControl).function(2).number(3).end(4).ok()) {
        return arguments.raise("addHandleOfControlEvent");
    }
    auto* self = objectAt<CCControl>(L, 1);
    // The engine cannot hold a Lua function directly, so the function is turned into an integer
    // reference and that number is what the control receives.
    const int handler = toluafix_ref_function(L, 2, 0);
    // Scripts see events as plain numbers, the ones openControls publishes, so the number is cast
    // back to the enum.
    const auto event = static_cast<CCControlEvent>(tolua_tonumber(L, 3, 0));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "addHandleOfControlEvent");
    }
    self->addHandleOfControlEvent(ScriptHandler(handler), event);
    return 0;
}

// The script names only the event, not the function it added, so no handler reference is looked up
// here.
int removeHandleOfControlEvent(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kControl).number(2).end(3).ok()) {
        return arguments.raise("removeHandleOfControlEvent");
    }
    auto* self = objectAt<CCControl>(L, 1);
    const auto event = static_cast<CCControlEvent>(tolua_tonumber(L, 2, 0));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "removeHandleOfControlEvent");
    }
    self->removeHandleOfControlEvent(event);
    return 0;
}

// Pairs the name a script uses with the engine's value for one event.
struct ControlEventConstant {
    const char* name;
    CCControlEvent value;
};

// Each name is spelled like its enumerator. The loop in openControls walks this table, so a new
// row is all it takes to publish another event.
constexpr ControlEventConstant kControlEvents[] = {
    {"CCControlEventTouchDown", CCControlEventTouchDown},
    {"CCControlEventTouchDragInside", CCControlEventTouchDragInside},
    {"CCControlEventTouchDragOutside", CCControlEventTouchDragOutside},
    {"CCControlEventTouchDragEnter", CCControlEventTouchDragEnter},
    {"CCControlEventTouchDragExit", CCControlEventTouchDragExit},
    {"CCControlEventTouchUpInside", CCControlEventTouchUpInside},
    {"CCControlEventTouchUpOutside", CCControlEventTouchUpOutside},
    {"CCControlEventTouchCancel", CCControlEventTouchCancel},
    {"CCControlEventValueChanged", CCControlEventValueChanged},
};

}  // namespace

void openControls(lua_State* L) {
    // Links each C++ runtime type to its Lua class name by type hash. The names are the same
    // constants the modules below are opened with, so the two cannot drift apart.
    toluafix_add_type_mapping(typeid(CCControl).hash_code(), kControl);
    toluafix_add_type_mapping(typeid(CCControlButton).hash_code(), kButton);
    toluafix_add_type_mapping(typeid(CCScale9Sprite).hash_code(), kScale9Sprite);

    // tolua_function adds to the table that is open at the moment, so each begin needs its
    // matching end before the next class starts.
    tolua_beginmodule(L, kControl);
    tolua_function(L, "setEnabled", setBool<CCControl, kControl, kSetEnabled, &CCControl::setEnabled>);
    tolua_function(L, "isEnabled", getBool<CCControl, kControl, kIsEnabled, &CCControl::isEnabled>);
    tolua_function(L, "addHandleOfControlEvent", addHandleOfControlEvent);
    tolua_function(L, "removeHandleOfControlEvent", removeHandleOfControlEvent);
    tolua_endmodule(L);

    tolua_beginmodule(L, kButton);
    tolua_function(
        L, "setZoomOnTouchDown",
        setBool<CCControlButton, kButton, kSetZoomOnTouchDown, &CCControlButton::setZoomOnTouchDown>);
    tolua_function(
        L, "getZoomOnTouchDown",
        getBool<CCControlButton, kButton, kGetZoomOnTouchDown, &CCControlButton::getZoomOnTouchDown>);
    tolua_endmodule(L);

    tolua_beginmodule(L, kScale9Sprite);
    tolua_function(L, "create", createScale9Sprite);
    tolua_function(L, "setPreferredSize", setPreferredSize);
    tolua_endmodule(L);

    // All class modules are closed by now, so the constants land in the table that was open when
    // openControls was called and not inside a class.
    for (const ControlEventConstant& constant : kControlEvents) {
        tolua_constant(L, constant.name, constant.value);
    }
}

}  // namespace cocos2d::luabinding
