/*
 * Exposes the action classes to Lua through tolua++. Each hand-written function follows one path:
 * check the stack with Arguments, raise a script error on a mismatch, fetch the native objects,
 * call the engine and push the result. Index 1 holds the object for a method and the class table
 * for a factory, so script arguments start at 2. openActions ties it together: it maps native
 * types to script names, then registers the classes from base to derived. Plain getters and
 * setters come from shared templates instead of functions of their own.
 */
#include <type_traits>
#include <typeinfo>

#include "CCAction.h"
#include "CCActionInstant.h"
#include "CCActionInterval.h"
#include "CCArray.h"
#include "CCDelayTime.h"
#include "CCFiniteTimeAction.h"
#include "CCMoveBy.h"
#include "CCMoveTo.h"
#include "CCNode.h"
#include "CCRepeatForever.h"
#include "CCRotateBy.h"
#include "CCScaleTo.h"
#include "CCSequence.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "LuaObjectCalls.h"
#include "toluafix.h"

// The action classes: the bases native action modules derive from (CCActionInterval) and the
// common factories scripts build sequences with.
namespace cocos2d::luabinding {
namespace {

// These names are arrays rather than literals because the shared call templates take them as
// template arguments, and C++ does not accept a string literal there.
constexpr char kAction[] = "CCAction";
constexpr char kFiniteTimeAction[] = "CCFiniteTimeAction";
constexpr char kActionInterval[] = "CCActionInterval";
constexpr char kGetTag[] = "getTag";
constexpr char kSetTag[] = "setTag";
constexpr char kIsDone[] = "isDone";
constexpr char kGetDuration[] = "getDuration";
constexpr char kSetDuration[] = "setDuration";
constexpr char kGetElapsed[] = "getElapsed";

int getTarget(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kAction).end(2).ok()) {
        return arguments.raise("getTarget");
    }
    // The type check alone does not prove the object is alive: when an engine object dies,
    // toluafix clears the pointer inside its userdata, which keeps its class. Hence the separate
    // null test before self is used.
    const CCAction* self = objectAt<CCAction>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getTarget");
    }
    pushObject(L, self->getTarget(), "CCNode");
    return 1;
}

int reverse(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self(kFiniteTimeAction).end(2).ok()) {
        return arguments.raise("reverse");
    }
    const CCFiniteTimeAction* self = objectAt<CCFiniteTimeAction>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "reverse");
    }
    // The result is only known here as a timed action, so the base name is passed along with it.
    pushObject(L, self->reverse(), kFiniteTimeAction);
    return 1;
}

int createDelayTime(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCDelayTime").number(2).end(3).ok()) {
        return arguments.raise("create");
    }
    pushObject(L, CCDelayTime::create(floatArgument(L, 2, 0)), "CCDelayTime");
    return 1;
}

// One body serves both move classes; the template argument selects the factory and, through type,
// the matching script name. createMove<CCMoveTo> therefore checks for the CCMoveTo class table and
// pushes under that name.
template <typename Move>
int createMove(lua_State* L) {
    const char* type = std::is_same_v<Move, CCMoveTo> ? "CCMoveTo" : "CCMoveBy";
    Arguments arguments(L);
    if (!arguments.classTable(type).number(2).value(3, "CCPoint").end(4).ok()) {
        return arguments.raise("create");
    }
    const float duration = floatArgument(L, 2, 0);
    // The pointer is dereferenced at once, with null as its default, so the CCPoint check above
    // has to stay ahead of this line.
    const CCPoint& point = *static_cast<const CCPoint*>(tolua_tousertype(L, 3, nullptr));
    pushObject(L, Move::create(duration, point), type);
    return 1;
}

int createRotateBy(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCRotateBy").number(2).number(3).end(4).ok()) {
        return arguments.raise("create");
    }
    pushObject(L, CCRotateBy::create(floatArgument(L, 2, 0), floatArgument(L, 3, 0)), "CCRotateBy");
    return 1;
}

// create(duration, scale): registered first, so it raises when neither form matches.
int createScaleTo(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCScaleTo").number(2).number(3).end(4).ok()) {
        return arguments.raise("create");
    }
    pushObject(L, CCScaleTo::create(floatArgument(L, 2, 0), floatArgument(L, 3, 0)), "CCScaleTo");
    return 1;
}

// create(duration, scaleX, scaleY).
int createScaleToXY(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCScaleTo").number(2).number(3).number(4).end(5).ok()) {
        // A failed match is not an error yet. create(1, 2) has no number at index 4, so the
        // untouched stack goes to createScaleTo, which checks it afresh and raises only if the
        // shorter form does not match either.
        return createScaleTo(L);
    }
    pushObject(L, CCScaleTo::create(floatArgument(L, 2, 0), floatArgument(L, 3, 0), floatArgument(L, 4, 0)),
               "CCScaleTo");
    return 1;
}

int createSequenceWithTwoActions(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCSequence")
             .object(2, kFiniteTimeAction)
             .object(3, kFiniteTimeAction)
             .end(4)
             .ok()) {
        return arguments.raise("createWithTwoActions");
    }
    CCFiniteTimeAction* first = objectAt<CCFiniteTimeAction>(L, 2);
    CCFiniteTimeAction* second = objectAt<CCFiniteTimeAction>(L, 3);
    pushObject(L, CCSequence::createWithTwoActions(first, second), "CCSequence");
    return 1;
}

// The sequence takes its elements as timed actions: an array holding anything else gives nil
// rather than a sequence that would run a string object as an action.
int createSequence(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCSequence").object(2, "CCArray").end(3).ok()) {
        return arguments.raise("create");
    }
    CCArray* actions = objectAt<CCArray>(L, 2);
    // Starting from the null test lets the loop condition stop before actions->count() is reached
    // on a null array. The first element that is no CCFiniteTimeAction ends the loop as well. An
    // empty array passes and goes on to CCSequence::create.
    bool allTimed = actions != nullptr;
    for (unsigned int i = 0; allTimed && i < actions->count(); ++i) {
        allTimed = dynamic_cast<CCFiniteTimeAction*>(actions->objectAtIndex(i)) != nullptr;
    }
    pushObject(L, allTimed ? CCSequence::create(actions) : nullptr, "CCSequence");
    return 1;
}

// Asks for an interval action, not just a timed one: CCActionInstant is registered directly under
// CCFiniteTimeAction, so an instant action is refused here although a sequence accepts it.
int createRepeatForever(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCRepeatForever").object(2, kActionInterval).end(3).ok()) {
        return arguments.raise("create");
    }
    pushObject(L, CCRepeatForever::create(objectAt<CCActionInterval>(L, 2)), "CCRepeatForever");
    return 1;
}

// Records the name under the hash of T itself. toluafix_pushusertype_ccobject later looks up the
// hash of an object's dynamic type, so a subclass without a mapping of its own does not find its
// base's entry and takes the name its caller gave.
template <typename T>
void mapType(const char* type) {
    toluafix_add_type_mapping(typeid(T).hash_code(), type);
}

// For classes that add a single factory to what they inherit. The null last argument of
// tolua_cclass means that no collector function is registered for the class.
void openClass(lua_State* L, const char* name, const char* base, const char* factoryName,
               lua_CFunction factory) {
    tolua_cclass(L, name, name, base, nullptr);
    tolua_beginmodule(L, name);
    tolua_function(L, factoryName, factory);
    tolua_endmodule(L);
}

}  // namespace

// CCObject must be registered before this runs, and the order of the classes below matters too:
// tolua++ copies the base's list of supers at registration, so a class placed ahead of its base
// would fail the base's type checks.
void openActions(lua_State* L) {
    mapType<CCAction>(kAction);
    mapType<CCFiniteTimeAction>(kFiniteTimeAction);
    mapType<CCActionInterval>(kActionInterval);
    mapType<CCActionInstant>("CCActionInstant");
    mapType<CCDelayTime>("CCDelayTime");
    mapType<CCMoveBy>("CCMoveBy");
    mapType<CCMoveTo>("CCMoveTo");
    mapType<CCRotateBy>("CCRotateBy");
    mapType<CCScaleTo>("CCScaleTo");
    mapType<CCSequence>("CCSequence");
    mapType<CCRepeatForever>("CCRepeatForever");

    tolua_cclass(L, kAction, kAction, "CCObject", nullptr);
    tolua_beginmodule(L, kAction);
    tolua_function(L, "getTag", getNumber<CCAction, kAction, kGetTag, &CCAction::getTag>);
    tolua_function(L, "setTag", setInt<CCAction, kAction, kSetTag, &CCAction::setTag>);
    tolua_function(L, "isDone", getBool<CCAction, kAction, kIsDone, &CCAction::isDone>);
    tolua_function(L, "getTarget", getTarget);
    tolua_endmodule(L);

    tolua_cclass(L, kFiniteTimeAction, kFiniteTimeAction, kAction, nullptr);
    tolua_beginmodule(L, kFiniteTimeAction);
    tolua_function(
        L, "getDuration",
        getNumber<CCFiniteTimeAction, kFiniteTimeAction, kGetDuration, &CCFiniteTimeAction::getDuration>);
    tolua_function(
        L, "setDuration",
        setFloat<CCFiniteTimeAction, kFiniteTimeAction, kSetDuration, &CCFiniteTimeAction::setDuration>);
    tolua_function(L, "reverse", reverse);
    tolua_endmodule(L);

    tolua_cclass(L, kActionInterval, kActionInterval, kFiniteTimeAction, nullptr);
    tolua_beginmodule(L, kActionInterval);
    tolua_function(L, "getElapsed",
                   getNumber<CCActionInterval, kActionInterval, kGetElapsed, &CCActionInterval::getElapsed>);
    tolua_endmodule(L);

    // Has no calls of its own, but the registration gives the mapped name a metatable, without
    // which a push would fall back to another type, and it passes on the calls of
    // CCFiniteTimeAction.
    tolua_cclass(L, "CCActionInstant", "CCActionInstant", kFiniteTimeAction, nullptr);

    openClass(L, "CCDelayTime", kActionInterval, "create", createDelayTime);
    openClass(L, "CCMoveBy", kActionInterval, "create", createMove<CCMoveBy>);
    // Registered under CCMoveBy, so a CCMoveTo passes checks for either class; its own create
    // hides the inherited one.
    openClass(L, "CCMoveTo", "CCMoveBy", "create", createMove<CCMoveTo>);
    openClass(L, "CCRotateBy", kActionInterval, "create", createRotateBy);
    openClass(L, "CCRepeatForever", kActionInterval, "create", createRepeatForever);

    tolua_cclass(L, "CCScaleTo", "CCScaleTo", kActionInterval, nullptr);
    tolua_beginmodule(L, "CCScaleTo");
    tolua_function(L, "create", createScaleTo);
    // Must come second: tolua_function stores by name, so this replaces the entry made just
    // before. createScaleTo is then reached only through the fallback in createScaleToXY.
    tolua_function(L, "create", createScaleToXY);
    tolua_endmodule(L);

    tolua_cclass(L, "CCSequence", "CCSequence", kActionInterval, nullptr);
    tolua_beginmodule(L, "CCSequence");
    tolua_function(L, "create", createSequence);
    tolua_function(L, "createWithTwoActions", createSequenceWithTwoActions);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
