/*
 * Binds CCSprite for Lua: creation from a file, a file and rectangle, a sprite frame name or
 * nothing, plus access to flipping, colour, opacity and texture rectangle. openSprite builds the
 * class table, using hand-written functions where arguments need special conversion and the
 * setBool and getNumber style templates for plain properties. The three forms of create are linked
 * by direct C++ calls, so their order of registration and their fallbacks must agree. Getters and
 * setters read self from index 1 and raise when it is null.
 */
#include <typeinfo>

#include "CCGeometry.h"
#include "CCSprite.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "LuaObjectCalls.h"
#include "ccTypes.h"
#include "toluafix.h"

// CCSprite: the base of the modules' sprites, labels and buttons.
namespace cocos2d::luabinding {
namespace {

// These names are arrays with static storage because they serve as template arguments below, where
// a string literal is not allowed.
constexpr char kSprite[] = "CCSprite";
constexpr char kSetFlipX[] = "setFlipX";
constexpr char kSetFlipY[] = "setFlipY";
constexpr char kIsFlipX[] = "isFlipX";
constexpr char kIsFlipY[] = "isFlipY";
constexpr char kGetOpacity[] = "getOpacity";

// create(fileName, rect): registered first, so it raises when no form matches.
int createWithFileAndRect(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kSprite).string(2).value(3, "CCRect").end(4).ok()) {
        return arguments.raise("create");
    }
    const char* fileName = tolua_tostring(L, 2, nullptr);
    // The reference points at the script's own CCRect, which stays alive during the call because
    // it remains on the stack at index 3.
    const CCRect& rect = *static_cast<const CCRect*>(tolua_tousertype(L, 3, nullptr));
    pushObject(L, fileName ? CCSprite::create(fileName, rect) : nullptr, kSprite);
    return 1;
}

// create(fileName); a nil name makes no sprite.
int createWithFile(lua_State* L) {
    // The check doubles as overload selection: a mismatch is not an error yet, so it passes the
    // untouched stack on to the next form. For create("a.png", rect), end(3) fails because the
    // rectangle is at index 3, and createWithFileAndRect takes over.
    Arguments arguments(L);
    if (!arguments.classTable(kSprite).string(2).end(3).ok()) {
        return createWithFileAndRect(L);
    }
    const char* fileName = tolua_tostring(L, 2, nullptr);
    pushObject(L, fileName ? CCSprite::create(fileName) : nullptr, kSprite);
    return 1;
}

// create(): an empty sprite. Registered last, so it is tried first.
int createEmpty(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kSprite).end(2).ok()) {
        return createWithFile(L);
    }
    pushObject(L, CCSprite::create(), kSprite);
    return 1;
}

// Has a name of its own, since its single string argument would be indistinguishable from
// create(fileName). A null name pushes a null object instead of reaching the engine.
int createWithSpriteFrameName(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kSprite).string(2).end(3).ok()) {
        return arguments.raise("createWithSpriteFrameName");
    }
    const char* name = tolua_tostring(L, 2, nullptr);
    pushObject(L, name ? CCSprite::createWithSpriteFrameName(name) : nullptr, kSprite);
    return 1;
}

int setColor(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kSprite).value(2, "ccColor3B").end(3).ok()) {
        return arguments.raise("setColor");
    }
    CCSprite* self = objectAt<CCSprite>(L, 1);
    const ccColor3B& color = *static_cast<const ccColor3B*>(tolua_tousertype(L, 2, nullptr));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setColor");
    }
    self->setColor(color);
    return 0;
}

int getColor(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kSprite).end(2).ok()) {
        return arguments.raise("getColor");
    }
    CCSprite* self = objectAt<CCSprite>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getColor");
    }
    // Pushed under the same type name that setColor checks for, so a script can hand the result
    // straight to setColor on another sprite.
    pushValueCopy(L, self->getColor(), "ccColor3B");
    return 1;
}

int setOpacity(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kSprite).number(2).end(3).ok()) {
        return arguments.raise("setOpacity");
    }
    CCSprite* self = objectAt<CCSprite>(L, 1);
    // Lua numbers are floating point, while the engine takes a GLubyte, which holds 0 to 255;
    // toByte does the conversion before the setter sees the value.
    const GLubyte opacity = toByte(tolua_tonumber(L, 2, 0));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setOpacity");
    }
    self->setOpacity(opacity);
    return 0;
}

int getTextureRect(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kSprite).end(2).ok()) {
        return arguments.raise("getTextureRect");
    }
    const CCSprite* self = objectAt<CCSprite>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getTextureRect");
    }
    pushValueCopy(L, self->getTextureRect(), "CCRect");
    return 1;
}

}  // namespace

void openSprite(lua_State* L) {
    toluafix_add_type_mapping(typeid(CCSprite).hash_code(), kSprite);

    // Naming CCNode as the base lets a sprite value find the node functions that are not in its
    // own table.
    tolua_cclass(L, kSprite, kSprite, "CCNode", nullptr);
    tolua_beginmodule(L, kSprite);
    // Registering a name again replaces the previous entry, so scripts reach createEmpty, which
    // falls back to createWithFile and then createWithFileAndRect. Changing this order would leave
    // some forms unreachable: with createWithFile last, create() would end in an error.
    tolua_function(L, "create", createWithFileAndRect);
    tolua_function(L, "create", createWithFile);
    tolua_function(L, "create", createEmpty);
    tolua_function(L, "createWithSpriteFrameName", createWithSpriteFrameName);
    tolua_function(L, "setFlipX", setBool<CCSprite, kSprite, kSetFlipX, &CCSprite::setFlipX>);
    tolua_function(L, "setFlipY", setBool<CCSprite, kSprite, kSetFlipY, &CCSprite::setFlipY>);
    tolua_function(L, "isFlipX", getBool<CCSprite, kSprite, kIsFlipX, &CCSprite::isFlipX>);
    tolua_function(L, "isFlipY", getBool<CCSprite, kSprite, kIsFlipY, &CCSprite::isFlipY>);
    tolua_function(L, "setColor", setColor);
    tolua_function(L, "getColor", getColor);
    tolua_function(L, "setOpacity", setOpacity);
    tolua_function(L, "getOpacity", getNumber<CCSprite, kSprite, kGetOpacity, &CCSprite::getOpacity>);
    tolua_function(L, "getTextureRect", getTextureRect);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
