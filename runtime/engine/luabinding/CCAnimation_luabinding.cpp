/*
 * Lets scripts build a frame animation and wrap it in an action. A script creates a CCAnimation,
 * adds frames by file name, sets delay and loops, and passes it to CCAnimate's create;
 * getAnimation leads back from the action to its animation. Each hand-written function checks its
 * arguments before it touches a native object, and openAnimations registers both classes with
 * their type mappings.
 */
#include <typeinfo>

#include "CCAnimate.h"
#include "CCAnimation.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "LuaObjectCalls.h"
#include "toluafix.h"

// CCAnimation and CCAnimate: frame animations built from image files, which the utilities module
// turns into animate actions with a frame handler.
namespace cocos2d::luabinding {
namespace {

// Named arrays, since the getter and setter templates below take them as template arguments, where
// a string literal is not allowed.
constexpr char kAnimation[] = "CCAnimation";
constexpr char kAnimate[] = "CCAnimate";
constexpr char kGetDuration[] = "getDuration";
constexpr char kGetDelayPerUnit[] = "getDelayPerUnit";
constexpr char kSetDelayPerUnit[] = "setDelayPerUnit";
constexpr char kGetLoops[] = "getLoops";
constexpr char kSetRestoreOriginalFrame[] = "setRestoreOriginalFrame";

int createAnimation(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable(kAnimation).end(2).ok()) {
        return arguments.raise("create");
    }
    pushObject(L, CCAnimation::create(), kAnimation);
    return 1;
}

// A nil name, or an image that cannot be loaded, adds no frame.
int addSpriteFrameWithFileName(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kAnimation).string(2).end(3).ok()) {
        return arguments.raise("addSpriteFrameWithFileName");
    }
    CCAnimation* self = objectAt<CCAnimation>(L, 1);
    const char* fileName = tolua_tostring(L, 2, nullptr);
    // Self is tested before the name, so a call on a destroyed animation raises an error even with
    // a nil name, which would otherwise be skipped quietly.
    if (self == nullptr) {
        return raiseInvalidSelf(L, "addSpriteFrameWithFileName");
    }
    if (fileName != nullptr) {
        self->addSpriteFrameWithFileName(fileName);
    }
    return 0;
}

int setLoops(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kAnimation).number(2).end(3).ok()) {
        return arguments.raise("setLoops");
    }
    CCAnimation* self = objectAt<CCAnimation>(L, 1);
    // Lua hands over a floating-point number, and in C++ a direct cast of a negative or too large
    // one to unsigned is undefined; the value goes through toUnsigned instead of a plain cast.
    const unsigned int loops = toUnsigned(tolua_tonumber(L, 2, 0));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setLoops");
    }
    self->setLoops(loops);
    return 0;
}

int createAnimate(lua_State* L) {
    Arguments arguments(L);
    // The class check on index 2 comes before objectAt, which names CCAnimation as its type; any
    // other kind of object raises instead of being read as an animation.
    if (!arguments.classTable(kAnimate).object(2, kAnimation).end(3).ok()) {
        return arguments.raise("create");
    }
    pushObject(L, CCAnimate::create(objectAt<CCAnimation>(L, 2)), kAnimate);
    return 1;
}

int getAnimation(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kAnimate).end(2).ok()) {
        return arguments.raise("getAnimation");
    }
    const CCAnimate* self = objectAt<CCAnimate>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getAnimation");
    }
    pushObject(L, self->getAnimation(), kAnimation);
    return 1;
}

}  // namespace

// Call this after openActions: CCAnimate names CCActionInterval as its base, and tolua++ copies
// that class's supers at registration. With them in place an animate action passes the checks of
// the sequence and CCRepeatForever factories, which ask for CCFiniteTimeAction or
// CCActionInterval.
void openAnimations(lua_State* L) {
    toluafix_add_type_mapping(typeid(CCAnimation).hash_code(), kAnimation);
    toluafix_add_type_mapping(typeid(CCAnimate).hash_code(), kAnimate);

    tolua_cclass(L, kAnimation, kAnimation, "CCObject", nullptr);
    tolua_beginmodule(L, kAnimation);
    tolua_function(L, "create", createAnimation);
    tolua_function(L, "addSpriteFrameWithFileName", addSpriteFrameWithFileName);
    tolua_function(L, "getDuration",
                   getNumber<CCAnimation, kAnimation, kGetDuration, &CCAnimation::getDuration>);
    tolua_function(L, "getDelayPerUnit",
                   getNumber<CCAnimation, kAnimation, kGetDelayPerUnit, &CCAnimation::getDelayPerUnit>);
    tolua_function(L, "setDelayPerUnit",
                   setFloat<CCAnimation, kAnimation, kSetDelayPerUnit, &CCAnimation::setDelayPerUnit>);
    tolua_function(L, "getLoops", getNumber<CCAnimation, kAnimation, kGetLoops, &CCAnimation::getLoops>);
    tolua_function(L, "setLoops", setLoops);
    // The member function is a template argument, so the binding is fixed at compile time and
    // needs no wrapper here.
    tolua_function(
        L, "setRestoreOriginalFrame",
        setBool<CCAnimation, kAnimation, kSetRestoreOriginalFrame, &CCAnimation::setRestoreOriginalFrame>);
    tolua_endmodule(L);

    tolua_cclass(L, kAnimate, kAnimate, "CCActionInterval", nullptr);
    tolua_beginmodule(L, kAnimate);
    tolua_function(L, "create", createAnimate);
    tolua_function(L, "getAnimation", getAnimation);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
