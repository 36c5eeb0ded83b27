/*
 * Binds the probe classes to Lua with the same steps in each instance call: check the arguments by
 * position, convert them, refuse a null self, then call the object or touch its field and push any
 * result. The checks run before any conversion, so a refused call leaves the node unchanged. The
 * entry function at the end declares the type names first, then builds the class tables that the
 * functions are hung on. The names passed to the checks and pushes must match those declared
 * there.
 */
#include "tests/extensions/luabinding/Probe_luabinding.h"

#include "CCGeometry.h"
#include "ccTypes.h"
#include "extensions/luabinding/LuaBindingArguments.h"
#include "extensions/luabinding/LuaBindingModule.h"
#include "extensions/luabinding/LuaBindingOwnership.h"
#include "extensions/luabinding/LuaBindingResults.h"
#include "tests/extensions/luabinding/ProbeNode.h"

// Written the way a native module's binding is, one entry per script call.
namespace {

// Arrays at namespace scope rather than pointers to literals, because a name is also passed as a
// template argument when the creation calls are registered.
constexpr char kProbeNode[] = "ProbeNode";
constexpr char kProbeCounter[] = "ProbeCounter";

// create(name, count, size): registered first, so it raises when no overload matches.
int create00(lua_State* L) {
    binding::Arguments arguments(L);
    // Position 1 is the class itself, so the script's arguments start at 2, and end(5) refuses
    // anything after the size. For ProbeNode:create('long', 5, nil) the nil stands at 4 and is the
    // one reported.
    if (!arguments.classTable(kProbeNode).string(2).number(3).value(4, "CCSize").end(5).ok()) {
        return arguments.raise("create");
    }
    const char* name = binding::stringAt(L, 2);
    const int count = binding::intAt(L, 3);
    const cocos2d::CCSize& size = binding::valueAt<cocos2d::CCSize>(L, 4);
    // ProbeNode::create copied the text and the size, so the node does not depend on the script's
    // values after this.
    binding::pushEngineObject(L, ProbeNode::create(name, count, size), kProbeNode);
    return 1;
}

// create(name): registered last, so it is tried first.
int create01(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kProbeNode).string(2).end(3).ok()) {
        // The stack is still as the script left it, so create00 checks the same arguments from the
        // start, and its results or its error go out unchanged.
        return create00(L);
    }
    binding::pushEngineObject(L, ProbeNode::create(binding::stringAt(L, 2)), kProbeNode);
    return 1;
}

int createPlain(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kProbeNode).end(2).ok()) {
        return arguments.raise("createPlain");
    }
    // Unlike the push in create, this gives the object no script reference, so its m_nLuaID stays
    // 0.
    binding::pushPlainObject(L, ProbeNode::create("plain"), kProbeNode);
    return 1;
}

int setLabel(lua_State* L) {
    binding::Arguments arguments(L);
    // A nil self gets through this check and is caught only by the null test below. That is why
    // ProbeNode.setCount(nil, 1) reports an invalid 'self' while a receiver of another class
    // reports argument #1.
    if (!arguments.self(kProbeNode).string(2).end(3).ok()) {
        return arguments.raise("setLabel");
    }
    ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    // Nil is accepted as a string and arrives as a null pointer, which setLabel records.
    const char* label = binding::stringAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setLabel");
    }
    self->setLabel(label);
    return 0;
}

int setCount(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kProbeNode).number(2).end(3).ok()) {
        return arguments.raise("setCount");
    }
    ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    // Drops the fraction toward zero: 0.85 gives 0 and the text '-2.7' gives -2.
    const int count = binding::intAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setCount");
    }
    self->count = count;
    return 0;
}

int setScaleValue(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kProbeNode).number(2).end(3).ok()) {
        return arguments.raise("setScaleValue");
    }
    ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    const float scale = binding::floatAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setScaleValue");
    }
    self->scaleValue = scale;
    return 0;
}

// setLimit([limit = 7]): an unsigned count with a default.
int setLimit(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kProbeNode).optionalNumber(2).end(3).ok()) {
        return arguments.raise("setLimit");
    }
    ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    // The 7 applies only when nothing stands at position 2. An explicit nil never gets this far,
    // because the check has already refused it.
    const unsigned int limit = binding::unsignedAt(L, 2, 7);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setLimit");
    }
    self->limit = limit;
    return 0;
}

// setFlag([flag = true]).
int setFlag(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kProbeNode).optionalBoolean(2).end(3).ok()) {
        return arguments.raise("setFlag");
    }
    ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    // An empty position 2 gives true, but an explicit nil passes the check and gives false, so
    // setFlag() and setFlag(nil) do opposite things.
    const bool flag = binding::booleanAt(L, 2, true);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setFlag");
    }
    self->flag = flag;
    return 0;
}

int setColor(lua_State* L) {
    binding::Arguments arguments(L);
    // A value type may not be nil, unlike the object in setTarget, so the conversion below has a
    // color to refer to.
    if (!arguments.self(kProbeNode).value(2, "ccColor3B").end(3).ok()) {
        return arguments.raise("setColor");
    }
    ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    const cocos2d::ccColor3B& color = binding::valueAt<cocos2d::ccColor3B>(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setColor");
    }
    // Copies the color, so later changes to the script's value do not reach the node.
    self->color = color;
    return 0;
}

int getColor(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kProbeNode).end(2).ok()) {
        return arguments.raise("getColor");
    }
    const ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getColor");
    }
    // The script gets a copy of its own; writing to its fields leaves the node's color alone.
    binding::pushValueCopy(L, self->color, "ccColor3B");
    return 1;
}

int setTarget(lua_State* L) {
    binding::Arguments arguments(L);
    // Nil passes as an object and becomes a null target, which is how a script clears it.
    if (!arguments.self(kProbeNode).object(2, "CCNode").end(3).ok()) {
        return arguments.raise("setTarget");
    }
    ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    cocos2d::CCNode* target = binding::objectAt<cocos2d::CCNode>(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setTarget");
    }
    self->setTarget(target);
    return 0;
}

int setOptions(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kProbeNode).table(2).end(3).ok()) {
        return arguments.raise("setOptions");
    }
    ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "setOptions");
    }
    // Takes the table's length, so {1, 2, 3} stores 3 and entries under text keys add nothing.
    // Reusing count lets a test see that the table arrived.
    self->count = static_cast<int>(lua_objlen(L, 2));
    return 0;
}

// The id is taken before the self check, as the engine's scripts expect.
int registerTapHandler(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kProbeNode).function(2).end(3).ok()) {
        return arguments.raise("registerTapHandler");
    }
    ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    const cocos2d::ScriptHandler handler = binding::takeHandler(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "registerTapHandler");
    }
    // The node's slot takes over the id here and releases the one it held before, so registering
    // twice still keeps one handler alive.
    self->registerTapHandler(handler);
    return 0;
}

int unregisterTapHandler(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kProbeNode).end(2).ok()) {
        return arguments.raise("unregisterTapHandler");
    }
    ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "unregisterTapHandler");
    }
    // The node stays usable: a later tap finds no function and returns 0.
    self->unregisterTapHandler();
    return 0;
}

int tap(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kProbeNode).number(2).end(3).ok()) {
        return arguments.raise("tap");
    }
    ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    const int index = binding::intAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "tap");
    }
    // A handler that raises gives 0 as well, so the script cannot tell that from a handler that
    // returned 0.
    lua_pushnumber(L, self->tap(index));
    return 1;
}

int getName(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kProbeNode).end(2).ok()) {
        return arguments.raise("getName");
    }
    const ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getName");
    }
    // A label set to nil was stored as empty text, so the script gets "" back and not nil.
    binding::pushText(L, self->name);
    return 1;
}

int getTarget(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kProbeNode).end(2).ok()) {
        return arguments.raise("getTarget");
    }
    const ProbeNode* self = binding::objectAt<ProbeNode>(L, 1);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getTarget");
    }
    // CCNode is only the declared type; a tracked object is pushed as the class it was mapped to.
    // A null target becomes nil.
    binding::pushEngineObject(L, self->target, "CCNode");
    return 1;
}

}  // namespace

int luaopen_Probe_luabinding(lua_State* L) {
    // Must run first: it prepares the tables in the registry that the declarations and classes
    // below are written to.
    tolua_open(L);
    binding::declareType<ProbeNode>(L, kProbeNode);
    binding::declareType<ProbeCounter>(L, kProbeCounter);
    binding::declareType<cocos2d::CCNode>(L, "CCNode");
    binding::declareType<cocos2d::CCSize>(L, "CCSize");
    binding::declareType<cocos2d::ccColor3B>(L, "ccColor3B");
    tolua_module(L, nullptr, 0);
    // With no name, the classes are placed among the globals, so scripts reach them as ProbeNode
    // and ProbeCounter.
    tolua_beginmodule(L, nullptr);

    // The parent is given by name and need not match the C++ base, which is CCNode. There is no
    // collector, because these nodes live by their reference count and not by the script's garbage
    // collection.
    tolua_cclass(L, kProbeNode, kProbeNode, "CCSprite", nullptr);
    tolua_beginmodule(L, kProbeNode);
    tolua_function(L, "create", create00);
    // Takes the place of the entry just registered under the same name. Scripts therefore enter at
    // create01, and create00 is reached only through it; swapping the two lines would cut off the
    // one-argument form.
    tolua_function(L, "create", create01);
    tolua_function(L, "createPlain", createPlain);
    tolua_function(L, "setLabel", setLabel);
    tolua_function(L, "getName", getName);
    tolua_function(L, "setCount", setCount);
    tolua_function(L, "setScaleValue", setScaleValue);
    tolua_function(L, "setLimit", setLimit);
    tolua_function(L, "setFlag", setFlag);
    tolua_function(L, "setColor", setColor);
    tolua_function(L, "getColor", getColor);
    tolua_function(L, "setTarget", setTarget);
    tolua_function(L, "getTarget", getTarget);
    tolua_function(L, "setOptions", setOptions);
    tolua_function(L, "registerTapHandler", registerTapHandler);
    tolua_function(L, "unregisterTapHandler", unregisterTapHandler);
    tolua_function(L, "tap", tap);
    // Each begin needs its end, since the open class table stays on the stack until then and later
    // entries would land in it.
    tolua_endmodule(L);

    // The collector function destroys the objects that the script's garbage collection owns, those
    // made by new_local or by calling the class. Objects made by new are left for the script to
    // delete.
    tolua_cclass(L, kProbeCounter, kProbeCounter, "CCObject", binding::collectObject<ProbeCounter>);
    tolua_beginmodule(L, kProbeCounter);
    // Adds the ways to create and delete a counter; they need the class table just opened.
    binding::registerCreation<ProbeCounter, kProbeCounter>(L);
    tolua_endmodule(L);

    tolua_endmodule(L);
    return 1;
}
