/*
 * Binds LQSprite to Lua: creating it from a file, reading and testing a pixel position, and
 * changing how it looks. Instance calls share one sequence: check the argument types, read the
 * values, reject a null receiver, call the method. Results take different routes back, as a new
 * sprite is pushed as an engine object, a colour as a value and a test as a Lua boolean. The open
 * function ties the calls to a global class table that extends CCSprite.
 */
#include "extensions/luabinding/LQSprite_luabinding.h"

#include "CCGeometry.h"
#include "CCSprite.h"
#include "ccTypes.h"
#include "extensions/luabinding/LuaBindingArguments.h"
#include "extensions/luabinding/LuaBindingModule.h"
#include "extensions/luabinding/LuaBindingResults.h"
#include "extensions/src/LQSprite/LQSprite.h"

namespace {

constexpr const char* kLQSprite = "LQSprite";

// A nil file name gives nil, not a sprite made from no file.
int create(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQSprite).string(2).end(3).ok()) {
        return arguments.raise("create");
    }
    const char* fileName = binding::stringAt(L, 2);
    binding::pushEngineObject(L, LQSprite::create(fileName), kLQSprite);
    return 1;
}

int pixelAt(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLQSprite).value(2, "CCPoint").end(3).ok()) {
        return arguments.raise("pixelAt");
    }
    LQSprite* self = binding::objectAt<LQSprite>(L, 1);
    // Held as a local value rather than a reference, so the point does not depend on the script's
    // userdata during the call.
    const cocos2d::CCPoint point = binding::valueAt<cocos2d::CCPoint>(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "pixelAt");
    }
    // A colour is a plain value without an engine lifetime to follow, so it goes back through
    // pushValueCopy instead of pushEngineObject. Its type name has to match the one declared in
    // the open function.
    binding::pushValueCopy(L, self->pixelAt(point), "ccColor4B");
    return 1;
}

int isSelected(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLQSprite).value(2, "CCPoint").end(3).ok()) {
        return arguments.raise("isSelected");
    }
    LQSprite* self = binding::objectAt<LQSprite>(L, 1);
    const cocos2d::CCPoint point = binding::valueAt<cocos2d::CCPoint>(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "isSelected");
    }
    // Pushed as a real boolean because the number 0 counts as true in a Lua condition.
    lua_pushboolean(L, self->isSelected(point) ? 1 : 0);
    return 1;
}

int setHighlight(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLQSprite).optionalNumber(2).end(3).ok()) {
        return arguments.raise("setHighlight");
    }
    LQSprite* self = binding::objectAt<LQSprite>(L, 1);
    // sprite:setHighlight() acts like sprite:setHighlight(80); a given number is passed on with no
    // limit applied here.
    const int amount = binding::intAt(L, 2, 80);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setHighlight");
    }
    self->setHighlight(amount);
    return 0;
}

template <void (LQSprite::*edit)(), const char* const* callName>
int noArguments(lua_State* L) {
    // The class is fixed to LQSprite, so just the method and the name for its error messages vary.
    // The method has to return void and take no parameters, or the template will not accept it.
    binding::Arguments arguments(L);
    if (!arguments.self(kLQSprite).end(2).ok()) {
        return arguments.raise(*callName);
    }
    LQSprite* self = binding::objectAt<LQSprite>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, *callName);
    }
    (self->*edit)();
    return 0;
}

// Named constants, because the template needs an address for the call name and cannot take a
// literal.
constexpr const char* kSetGray = "setGray";
constexpr const char* kRestore = "restore";

// A nil file name changes nothing.
int setNewTexture(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kLQSprite).string(2).end(3).ok()) {
        return arguments.raise("setNewTexture");
    }
    LQSprite* self = binding::objectAt<LQSprite>(L, 1);
    const char* fileName = binding::stringAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setNewTexture");
    }
    self->setNewTexture(fileName);
    return 0;
}

int drawQuad(lua_State* L) {
    binding::Arguments arguments(L);
    // The five numbers are all required, and the edges run top, left, bottom, right, not left
    // first. drawQuad(1, 10, 20, 30, 40) gives n 1, top 10, left 20, bottom 30 and right 40.
    if (!arguments.self(kLQSprite).number(2).number(3).number(4).number(5).number(6).end(7).ok()) {
        return arguments.raise("drawQuad");
    }
    LQSprite* self = binding::objectAt<LQSprite>(L, 1);
    const int n = binding::intAt(L, 2);
    const int top = binding::intAt(L, 3);
    const int left = binding::intAt(L, 4);
    const int bottom = binding::intAt(L, 5);
    const int right = binding::intAt(L, 6);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "drawQuad");
    }
    self->drawQuad(n, top, left, bottom, right);
    return 0;
}

}  // namespace

int tolua_LQSprite_luabinding_open(lua_State* L) {
    tolua_open(L);
    // CCSprite has to be declared before tolua_cclass names it as the base. CCPoint and ccColor4B
    // are here for the argument and the result of the pixel calls.
    binding::declareType<LQSprite>(L, kLQSprite);
    binding::declareType<cocos2d::CCSprite>(L, "CCSprite");
    binding::declareType<cocos2d::CCPoint>(L, "CCPoint");
    binding::declareType<cocos2d::ccColor4B>(L, "ccColor4B");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    // The null collector leaves deletion of the sprite to the engine's reference counting.
    tolua_cclass(L, kLQSprite, kLQSprite, "CCSprite", nullptr);
    tolua_beginmodule(L, kLQSprite);
    tolua_function(L, "create", create);
    tolua_function(L, "pixelAt", pixelAt);
    tolua_function(L, "isSelected", isSelected);
    tolua_function(L, "setHighlight", setHighlight);
    // Each use of the template yields a separate function with the plain signature tolua_function
    // expects, so no wrapper is needed.
    tolua_function(L, "setGray", noArguments<&LQSprite::setGray, &kSetGray>);
    tolua_function(L, "restore", noArguments<&LQSprite::restore, &kRestore>);
    tolua_function(L, "setNewTexture", setNewTexture);
    tolua_function(L, "drawQuad", drawQuad);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}

int luaopen_LQSprite_luabinding(lua_State* L) {
    return tolua_LQSprite_luabinding_open(L);
}
