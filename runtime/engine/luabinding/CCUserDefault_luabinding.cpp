/*
 * Gives Lua scripts typed reads and writes on the engine's shared settings object. openUserDefault
 * registers the functions in a class table; a script gets the object from sharedUserDefault and
 * passes it back as argument 1 of the other calls. Those calls check the whole argument list,
 * convert the values from the Lua stack, reject a nil self, and only then reach the native object.
 * The functions hold no state of their own, and each returns the number of results it left on the
 * stack.
 */
#include <string>

#include "CCUserDefault.h"
#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"

// CCUserDefault: the engine's settings store, as scripts read and write it. A missing key (nil)
// reads the default and writes nothing.
namespace cocos2d::luabinding {
namespace {

// Casts the stored address straight to CCUserDefault, unlike objectAt, because sharedUserDefault
// pushes the pointer as this type and not as a CCObject address. The push and this cast must
// change together. A nil argument 1 yields null, which the callers test.
CCUserDefault* userDefaultAt(lua_State* L) {
    return static_cast<CCUserDefault*>(tolua_tousertype(L, 1, nullptr));
}

int sharedUserDefault(lua_State* L) {
    Arguments arguments(L);
    // The class table is argument 1, so scripts call this with a colon:
    // CCUserDefault:sharedUserDefault().
    if (!arguments.classTable("CCUserDefault").end(2).ok()) {
        return arguments.raise("sharedUserDefault");
    }
    // Pushed without tolua_register_gc, so the engine keeps ownership and dropping the script's
    // reference deletes nothing.
    tolua_pushusertype(L, CCUserDefault::sharedUserDefault(), "CCUserDefault");
    return 1;
}

int getStringForKey(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCUserDefault").string(2).optionalString(3).end(4).ok()) {
        return arguments.raise("getStringForKey");
    }
    CCUserDefault* self = userDefaultAt(L);
    const char* key = tolua_tostring(L, 2, nullptr);
    // The "" here covers only an absent argument 3. An explicit nil passes optionalString but
    // converts to null, so the calls below need their own fallback to "".
    const char* defaultValue = tolua_tostring(L, 3, "");
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getStringForKey");
    }
    {
        // The inner braces destroy the string before the function returns. Lua makes its own copy,
        // and the explicit length preserves any embedded zero bytes.
        const std::string value =
            key != nullptr ? self->getStringForKey(key, defaultValue != nullptr ? defaultValue : "")
                           : std::string(defaultValue != nullptr ? defaultValue : "");
        lua_pushlstring(L, value.data(), value.size());
    }
    return 1;
}

int setStringForKey(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCUserDefault").string(2).string(3).end(4).ok()) {
        return arguments.raise("setStringForKey");
    }
    CCUserDefault* self = userDefaultAt(L);
    const char* key = tolua_tostring(L, 2, nullptr);
    const char* value = tolua_tostring(L, 3, nullptr);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setStringForKey");
    }
    if (key != nullptr) {
        // A nil value passes string(3), so it is written as an empty string and no null pointer
        // reaches the store.
        self->setStringForKey(key, value != nullptr ? value : "");
    }
    return 0;
}

int getIntegerForKey(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCUserDefault").string(2).optionalNumber(3).end(4).ok()) {
        return arguments.raise("getIntegerForKey");
    }
    CCUserDefault* self = userDefaultAt(L);
    const char* key = tolua_tostring(L, 2, nullptr);
    // The default is narrowed before the lookup, so a script gets an integer even when the key is
    // nil: a default of 7.9 returns 7, and 1e12 returns 2147483647.
    const int defaultValue = numberArgument(L, 3, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getIntegerForKey");
    }
    tolua_pushnumber(L, key != nullptr ? self->getIntegerForKey(key, defaultValue) : defaultValue);
    return 1;
}

int setIntegerForKey(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCUserDefault").string(2).number(3).end(4).ok()) {
        return arguments.raise("setIntegerForKey");
    }
    CCUserDefault* self = userDefaultAt(L);
    const char* key = tolua_tostring(L, 2, nullptr);
    // number(3) has already refused an absent or nil value, so the 0 is only a formal fallback.
    // Fractions are cut toward zero: -2.7 is written as -2.
    const int value = numberArgument(L, 3, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setIntegerForKey");
    }
    if (key != nullptr) {
        self->setIntegerForKey(key, value);
    }
    return 0;
}

int getBoolForKey(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCUserDefault").string(2).optionalBoolean(3).end(4).ok()) {
        return arguments.raise("getBoolForKey");
    }
    CCUserDefault* self = userDefaultAt(L);
    const char* key = tolua_tostring(L, 2, nullptr);
    // An absent default and an explicit nil both read as false.
    const bool defaultValue = booleanArgument(L, 3, false);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getBoolForKey");
    }
    tolua_pushboolean(L, (key != nullptr ? self->getBoolForKey(key, defaultValue) : defaultValue) ? 1 : 0);
    return 1;
}

int setBoolForKey(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCUserDefault").string(2).boolean(3).end(4).ok()) {
        return arguments.raise("setBoolForKey");
    }
    CCUserDefault* self = userDefaultAt(L);
    const char* key = tolua_tostring(L, 2, nullptr);
    // boolean(3) lets nil through and nil converts to false, so passing nil overwrites the setting
    // with false.
    const bool value = booleanArgument(L, 3, false);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setBoolForKey");
    }
    if (key != nullptr) {
        self->setBoolForKey(key, value);
    }
    return 0;
}

int getFloatForKey(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCUserDefault").string(2).optionalNumber(3).end(4).ok()) {
        return arguments.raise("getFloatForKey");
    }
    CCUserDefault* self = userDefaultAt(L);
    const char* key = tolua_tostring(L, 2, nullptr);
    // The default passes through single precision, so 0.1 comes back to the script as about
    // 0.10000000149 and no longer equals 0.1. getDoubleForKey does not round it.
    const float defaultValue = floatArgument(L, 3, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getFloatForKey");
    }
    tolua_pushnumber(L, key != nullptr ? self->getFloatForKey(key, defaultValue) : defaultValue);
    return 1;
}

int setFloatForKey(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCUserDefault").string(2).number(3).end(4).ok()) {
        return arguments.raise("setFloatForKey");
    }
    CCUserDefault* self = userDefaultAt(L);
    const char* key = tolua_tostring(L, 2, nullptr);
    const float value = floatArgument(L, 3, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setFloatForKey");
    }
    if (key != nullptr) {
        self->setFloatForKey(key, value);
    }
    return 0;
}

int getDoubleForKey(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCUserDefault").string(2).optionalNumber(3).end(4).ok()) {
        return arguments.raise("getDoubleForKey");
    }
    CCUserDefault* self = userDefaultAt(L);
    const char* key = tolua_tostring(L, 2, nullptr);
    // Read without toInt or toFloat, so the default is neither clamped nor rounded.
    const double defaultValue = tolua_tonumber(L, 3, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "getDoubleForKey");
    }
    tolua_pushnumber(L, key != nullptr ? self->getDoubleForKey(key, defaultValue) : defaultValue);
    return 1;
}

int setDoubleForKey(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCUserDefault").string(2).number(3).end(4).ok()) {
        return arguments.raise("setDoubleForKey");
    }
    CCUserDefault* self = userDefaultAt(L);
    const char* key = tolua_tostring(L, 2, nullptr);
    // NaN and infinity are passed on unchanged here, whereas setIntegerForKey turns them into 0.
    const double value = tolua_tonumber(L, 3, 0);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "setDoubleForKey");
    }
    if (key != nullptr) {
        self->setDoubleForKey(key, value);
    }
    return 0;
}

// The setters above do not call this, so a script that wants the native flush must ask for it.
int flush(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.self("CCUserDefault").end(2).ok()) {
        return arguments.raise("flush");
    }
    CCUserDefault* self = userDefaultAt(L);
    if (self == nullptr) {
        return raiseInvalidSelf(L, "flush");
    }
    self->flush();
    return 0;
}

}  // namespace

// Runs inside the global module begun by tolua_Cocos2d_open, after that function has declared the
// type name.
void openUserDefault(lua_State* L) {
    // The empty base name gives the class no script parent. The null collector matches
    // sharedUserDefault, which pushes an object that scripts do not own.
    tolua_cclass(L, "CCUserDefault", "CCUserDefault", "", nullptr);
    tolua_beginmodule(L, "CCUserDefault");
    tolua_function(L, "sharedUserDefault", sharedUserDefault);
    tolua_function(L, "getStringForKey", getStringForKey);
    tolua_function(L, "setStringForKey", setStringForKey);
    tolua_function(L, "getIntegerForKey", getIntegerForKey);
    tolua_function(L, "setIntegerForKey", setIntegerForKey);
    tolua_function(L, "getBoolForKey", getBoolForKey);
    tolua_function(L, "setBoolForKey", setBoolForKey);
    tolua_function(L, "getFloatForKey", getFloatForKey);
    tolua_function(L, "setFloatForKey", setFloatForKey);
    tolua_function(L, "getDoubleForKey", getDoubleForKey);
    tolua_function(L, "setDoubleForKey", setDoubleForKey);
    tolua_function(L, "flush", flush);
    // Restores the enclosing module; without it the next class group would register inside this
    // class table.
    tolua_endmodule(L);
}

}  // namespace cocos2d::luabinding
