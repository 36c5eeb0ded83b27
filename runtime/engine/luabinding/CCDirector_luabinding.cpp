/*
 * Gives scripts the director and the scheduler it hands out. Scripts start from sharedDirector,
 * change scenes or read sizes on it, and reach the scheduler through getScheduler. Scene changes
 * and size queries are templates, instantiated once per engine method, while simple calls use
 * shared helper templates. The one piece of state kept here is a map from schedule entry to
 * handler reference: scheduleScriptFunc fills it and unscheduleScriptEntry empties it, releasing
 * the Lua function. openDirector registers both classes and their calls.
 */
#include <map>
#include <typeinfo>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CCScriptSupport.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "LuaObjectCalls.h"
#include "toluafix.h"

// CCDirector and the script side of CCScheduler.
namespace cocos2d::luabinding {
namespace {

// These are arrays so that they can be template arguments of callWithoutArguments, getBool and
// getNumber.
constexpr char kDirector[] = "CCDirector";
constexpr char kPause[] = "pause";
constexpr char kResume[] = "resume";
constexpr char kIsPaused[] = "isPaused";
constexpr char kPopScene[] = "popScene";
constexpr char kGetTotalFrames[] = "getTotalFrames";
constexpr char kGetAnimationInterval[] = "getAnimationInterval";

// The scheduler does not own the handlers of script entries: the script that scheduled a function
// owns it, and unscheduling its entry through this binding releases it.
std::map<unsigned int, int>& handlersByEntry() {
    // A function-local static: the map is built on first use and is one map for the whole process,
    // not one per lua_State.
    static std::map<unsigned int, int> handlers;
    return handlers;
}

// Slot 1 must be the class table itself, so scripts write CCDirector:sharedDirector() with a
// colon.
int sharedDirector(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.classTable("CCDirector").end(2).ok()) {
        return arguments.raise("sharedDirector");
    }
    pushObject(L, CCDirector::sharedDirector(), "CCDirector");
    return 1;
}

template <const char* name, void (CCDirector::*change)(CCScene*)>
int changeScene(lua_State* L) {
    // One binding for the director methods that take a scene. For example, changeScene<kPushScene,
    // &CCDirector::pushScene> becomes the script's pushScene, and name makes its errors and log
    // lines say "pushScene".
    Arguments arguments(L);
    if (!arguments.self("CCDirector").object(2, "CCScene").end(3).ok()) {
        return arguments.raise(name);
    }
    CCDirector* self = objectAt<CCDirector>(L, 1);
    CCScene* scene = objectAt<CCScene>(L, 2);
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    // A missing scene is treated more mildly than a missing self: the script gets no error, the
    // director keeps its current scenes and the call returns no result.
    if (scene == nullptr) {
        // The director has no use for a missing scene; the device's would fail an assertion.
        CCLog("%s: no scene given", name);
        return 0;
    }
    (self->*change)(scene);
    return 0;
}

// Each name is paired with the director method of the same name in openDirector.
constexpr char kRunWithScene[] = "runWithScene";
constexpr char kReplaceScene[] = "replaceScene";
constexpr char kPushScene[] = "pushScene";

int getRunningScene(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCDirector").end(2).ok()) {
        return arguments.raise("getRunningScene");
    }
    const CCDirector* self = objectAt<CCDirector>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getRunningScene");
    }
    pushObject(L, self->getRunningScene(), "CCScene");
    return 1;
}

template <const char* name, CCSize (CCDirector::*size)() const>
int getSize(lua_State* L) {
    // The engine returns the size by value, so the script has to receive a copy of its own; a
    // pointer to the temporary would dangle as soon as the statement ended.
    Arguments arguments(L);
    if (!arguments.self("CCDirector").end(2).ok()) {
        return arguments.raise(name);
    }
    const CCDirector* self = objectAt<CCDirector>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, name);
    }
    pushValueCopy(L, (self->*size)(), "CCSize");
    return 1;
}

constexpr char kGetWinSize[] = "getWinSize";
constexpr char kGetWinSizeInPixels[] = "getWinSizeInPixels";
constexpr char kGetVisibleSize[] = "getVisibleSize";

int getVisibleOrigin(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCDirector").end(2).ok()) {
        return arguments.raise("getVisibleOrigin");
    }
    const CCDirector* self = objectAt<CCDirector>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getVisibleOrigin");
    }
    // The origin is copied for the same reason as the sizes in getSize, but pushed as a CCPoint,
    // which is why that template does not fit.
    pushValueCopy(L, self->getVisibleOrigin(), "CCPoint");
    return 1;
}

// The object pushed here is the self that the two CCScheduler calls expect, as in
// director:getScheduler():scheduleScriptFunc(f, 0.5, false).
int getScheduler(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCDirector").end(2).ok()) {
        return arguments.raise("getScheduler");
    }
    const CCDirector* self = objectAt<CCDirector>(L, 1);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getScheduler");
    }
    pushObject(L, self->getScheduler(), "CCScheduler");
    return 1;
}

// scheduleScriptFunc(handler, interval, paused) -> entry id.
int scheduleScriptFunc(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCScheduler").function(2).number(3).boolean(4).end(5).ok()) {
        return arguments.raise("scheduleScriptFunc");
    }
    CCScheduler* self = objectAt<CCScheduler>(L, 1);
    // The function becomes an integer reference. The same number goes to the scheduler and into
    // handlersByEntry, so it can be released once the entry ends.
    const int handler = toluafix_ref_function(L, 2, 0);
    const float interval = floatArgument(L, 3, 0);
    const bool paused = booleanArgument(L, 4, false);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "scheduleScriptFunc");
    }
    const unsigned int entryId = self->scheduleScriptFunc(ScriptHandler(handler), interval, paused);
    // Unscheduling receives only the entry id, so the reference has to be remembered under it. If
    // reference 7 is scheduled as entry 3, the map holds 3 -> 7, and unscheduleScriptEntry(3)
    // finds 7 and releases it.
    handlersByEntry()[entryId] = handler;
    // With Lua's default double numbers a 32-bit id is represented exactly, so the script hands
    // back the same value it was given.
    tolua_pushnumber(L, lua_Number(entryId));
    return 1;
}

int unscheduleScriptEntry(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCScheduler").number(2).end(3).ok()) {
        return arguments.raise("unscheduleScriptEntry");
    }
    CCScheduler* self = objectAt<CCScheduler>(L, 1);
    const unsigned int entryId = toUnsigned(tolua_tonumber(L, 2, 0));
    if (self == nullptr) {
        return raiseInvalidSelf(L, "unscheduleScriptEntry");
    }
    // The entry is stopped before its handler is released; in the other order the scheduler would
    // hold an entry whose function was already gone.
    self->unscheduleScriptEntry(entryId);
    const auto found = handlersByEntry().find(entryId);
    // An id that was not scheduled through this binding, or was already unscheduled, is not in the
    // map, so a second call with the same id releases nothing.
    if (found != handlersByEntry().end()) {
        // The reference is copied out first because erase invalidates the iterator.
        const int handler = found->second;
        handlersByEntry().erase(found);
        // An installed script engine does the release; without one the reference is removed from
        // the Lua state directly.
        if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
            engine->removeScriptHandler(handler);
        } else {
            toluafix_remove_function_by_refid(L, handler);
        }
    }
    return 0;
}

}  // namespace

// Maps the C++ types to their script names first, then registers each class and fills its module.
void openDirector(lua_State* L) {
    toluafix_add_type_mapping(typeid(CCDirector).hash_code(), "CCDirector");
    toluafix_add_type_mapping(typeid(CCScheduler).hash_code(), "CCScheduler");

    // The base name lets scripts call CCObject's methods on the director too. The last argument is
    // nullptr because no collector function is supplied for this class.
    tolua_cclass(L, "CCDirector", "CCDirector", "CCObject", nullptr);
    tolua_beginmodule(L, "CCDirector");
    tolua_function(L, "sharedDirector", sharedDirector);
    // The three scene calls share changeScene. The name in the template argument and the name
    // registered here have to agree, or errors would report a different call from the one the
    // script made.
    tolua_function(L, "runWithScene", changeScene<kRunWithScene, &CCDirector::runWithScene>);
    tolua_function(L, "replaceScene", changeScene<kReplaceScene, &CCDirector::replaceScene>);
    tolua_function(L, "pushScene", changeScene<kPushScene, &CCDirector::pushScene>);
    tolua_function(L, "popScene",
                   callWithoutArguments<CCDirector, kDirector, kPopScene, &CCDirector::popScene>);
    tolua_function(L, "getRunningScene", getRunningScene);
    tolua_function(L, "getWinSize", getSize<kGetWinSize, &CCDirector::getWinSize>);
    tolua_function(L, "getWinSizeInPixels", getSize<kGetWinSizeInPixels, &CCDirector::getWinSizeInPixels>);
    tolua_function(L, "getVisibleSize", getSize<kGetVisibleSize, &CCDirector::getVisibleSize>);
    tolua_function(L, "getVisibleOrigin", getVisibleOrigin);
    tolua_function(L, "getScheduler", getScheduler);
    tolua_function(L, "pause", callWithoutArguments<CCDirector, kDirector, kPause, &CCDirector::pause>);
    tolua_function(L, "resume", callWithoutArguments<CCDirector, kDirector, kResume, &CCDirector::resume>);
    tolua_function(L, "isPaused", getBool<CCDirector, kDirector, kIsPaused, &CCDirector::isPaused>);
    tolua_function(L, "getTotalFrames",
                   getNumber<CCDirector, kDirector, kGetTotalFrames, &CCDirector::getTotalFrames>);
    tolua_function(
        L, "getAnimationInterval",
        getNumber<CCDirector, kDirector, kGetAnimationInterval, &CCDirector::getAnimationInterval>);
    tolua_endmodule(L);

    // CCDirector's module is closed before this, so CCScheduler is registered beside it and not
    // nested inside it.
    tolua_cclass(L, "CCScheduler", "CCScheduler", "CCObject", nullptr);
    tolua_beginmodule(L, "CCScheduler");
    tolua_function(L, "scheduleScriptFunc", scheduleScriptFunc);
    tolua_function(L, "unscheduleScriptEntry", unscheduleScriptEntry);
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
