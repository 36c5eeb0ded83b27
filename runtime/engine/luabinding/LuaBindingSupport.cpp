/*
 * Implements the checking, converting and pushing steps that the engine's Lua bindings are built
 * from. An Arguments chain runs tolua++ checks until one fails, keeps that failure in error_, and
 * raise turns it into a Lua error. After a passed chain, the conversion functions bring script
 * numbers into native ranges. pushObject hands engine objects to scripts, while forgetUserdata
 * cuts the link between a userdata and its native value before that value is freed.
 */
#include "LuaBindingSupport.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "CCObject.h"
#include "toluafix.h"

namespace cocos2d::luabinding {

// The checks call this only while ok_ is true, so the first failure sticks and later checks cannot
// overwrite error_. If arguments 1 and 3 are both wrong, the message names argument 1.
Arguments& Arguments::check(int passed) {
    ok_ = passed != 0;
    return *this;
}

Arguments& Arguments::self(const char* type) {
    return ok_ ? check(tolua_isusertype(L_, 1, type, 0, &error_)) : *this;
}

Arguments& Arguments::classTable(const char* type) {
    return ok_ ? check(tolua_isusertable(L_, 1, type, 0, &error_)) : *this;
}

Arguments& Arguments::number(int index) {
    return ok_ ? check(tolua_isnumber(L_, index, 0, &error_)) : *this;
}

Arguments& Arguments::optionalNumber(int index) {
    return ok_ ? check(tolua_isnumber(L_, index, 1, &error_)) : *this;
}

Arguments& Arguments::string(int index) {
    return ok_ ? check(tolua_isstring(L_, index, 0, &error_)) : *this;
}

Arguments& Arguments::optionalString(int index) {
    return ok_ ? check(tolua_isstring(L_, index, 1, &error_)) : *this;
}

Arguments& Arguments::boolean(int index) {
    return ok_ ? check(tolua_isboolean(L_, index, 0, &error_)) : *this;
}

Arguments& Arguments::optionalBoolean(int index) {
    return ok_ ? check(tolua_isboolean(L_, index, 1, &error_)) : *this;
}

Arguments& Arguments::object(int index, const char* type) {
    return ok_ ? check(tolua_isusertype(L_, index, type, 0, &error_)) : *this;
}

Arguments& Arguments::optionalObject(int index, const char* type) {
    return ok_ ? check(tolua_isusertype(L_, index, type, 1, &error_)) : *this;
}

Arguments& Arguments::value(int index, const char* type) {
    if (!ok_) {
        return *this;
    }
    // tolua_isvaluenil answers 1 for a nil argument and fills in the expected "value".
    if (tolua_isvaluenil(L_, index, &error_)) {
        return check(0);
    }
    // Also refuses an absent argument, since the 0 allows no default.
    if (!tolua_isusertype(L_, index, type, 0, &error_)) {
        return check(0);
    }
    // A value the script deleted points at nothing: it is no value any more.
    if (tolua_tousertype(L_, index, nullptr) == nullptr) {
        // No tolua++ check failed here, so the error is filled in by hand for raise to report.
        error_.index = index;
        error_.array = 0;
        error_.type = "value";
        return check(0);
    }
    return *this;
}

Arguments& Arguments::function(int index) {
    return ok_ ? check(toluafix_isfunction(L_, index, "LUA_FUNCTION", 0, &error_)) : *this;
}

Arguments& Arguments::table(int index) {
    return ok_ ? check(tolua_istable(L_, index, 0, &error_)) : *this;
}

Arguments& Arguments::end(int index) {
    return ok_ ? check(tolua_isnoobj(L_, index, &error_)) : *this;
}

// Uses a fixed buffer because tolua_error leaves by longjmp, which would skip a string's
// destructor. The leading "#f" makes tolua_error add the argument's number and its actual and
// expected types.
int Arguments::raise(const char* functionName) {
    char message[160];
    std::snprintf(message, sizeof message, "#ferror in function '%s'.", functionName);
    tolua_error(L_, message, &error_);
    return 0;
}

int toInt(lua_Number number) {
    // NaN and both infinities become 0, so positive infinity does not clamp to the maximum.
    if (!std::isfinite(number)) {
        return 0;
    }
    // Compared as double before the cast: 3e9 gives 2147483647 here, and only values inside the
    // range reach the cast.
    if (number >= double(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (number <= double(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(number);
}

unsigned int toUnsigned(lua_Number number) {
    // Negative numbers clamp to 0 and do not wrap: -1 gives 0, not 4294967295.
    if (!std::isfinite(number) || number <= 0) {
        return 0;
    }
    if (number >= double(std::numeric_limits<unsigned int>::max())) {
        return std::numeric_limits<unsigned int>::max();
    }
    return static_cast<unsigned int>(number);
}

unsigned char toByte(lua_Number number) {
    // Clamps to int first, then keeps the low eight bits: 300 gives 44, -1 gives 255, and 1e12
    // gives 255.
    return static_cast<unsigned char>(toInt(number));
}

int numberArgument(lua_State* L, int index, int defaultValue) {
    return toInt(tolua_tonumber(L, index, defaultValue));
}

float floatArgument(lua_State* L, int index, float defaultValue) {
    return toFloat(tolua_tonumber(L, index, defaultValue));
}

// The default applies only when the argument is absent; an explicit nil reads as false even if the
// default is true. By Lua's rules the number 0 counts as true.
bool booleanArgument(lua_State* L, int index, bool defaultValue) {
    return tolua_toboolean(L, index, defaultValue ? 1 : 0) != 0;
}

int raiseInvalidSelf(lua_State* L, const char* functionName) {
    char message[160];
    std::snprintf(message, sizeof message, "invalid 'self' in function '%s'", functionName);
    // The text has no leading "#", so tolua_error needs no error details and null is enough.
    tolua_error(L, message, nullptr);
    return 0;
}

void pushObject(lua_State* L, CCObject* object, const char* typeName) {
    // Must come first, because the push below reads the object's fields. It passes the address of
    // m_nLuaID so that toluafix can record the script reference in the object.
    if (object == nullptr) {
        lua_pushnil(L);
        return;
    }
    toluafix_pushusertype_ccobject(L, int(object->m_uID), &object->m_nLuaID, object, typeName);
}

// deleteValue calls this before its delete and must fetch the native pointer beforehand, because
// the slot is null afterwards.
void forgetUserdata(lua_State* L, int index) {
    // Makes a relative index absolute, since the pushes below would shift it: -1 with three values
    // on the stack becomes 3. Pseudo-indices such as the registry stay as they are.
    if (index < 0 && index > LUA_REGISTRYINDEX) {
        index = lua_gettop(L) + index + 1;
    }
    // A light userdata is the pointer itself and has no slot, so reading through it would read the
    // native object's memory.
    if (!lua_isuserdata(L, index) || lua_islightuserdata(L, index)) {
        return;
    }
    void** slot = static_cast<void**>(lua_touserdata(L, index));
    void* pointer = *slot;
    if (pointer != nullptr && lua_getmetatable(L, index)) {
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, -2);
        // A class without its own pointer table uses the one in the registry. Either way one value
        // lies above the metatable, which is why two are popped below.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_pushstring(L, "tolua_ubox");
            lua_rawget(L, LUA_REGISTRYINDEX);
        }
        if (lua_istable(L, -1)) {
            lua_pushlightuserdata(L, pointer);
            lua_pushnil(L);
            lua_rawset(L, -3);
        }
        lua_pop(L, 2);
    }
    // tolua++ keeps the collectors of garbage-collected values by native pointer.
    lua_pushstring(L, "tolua_gc");
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, pointer);
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
    *slot = nullptr;
}

}  // namespace cocos2d::luabinding
