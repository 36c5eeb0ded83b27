#pragma once

#include "CCObject.h"
#include "tolua++.h"

// What every hand-written engine binding shares: the argument checks with tolua++'s error texts,
// the pushes of objects and value copies, and the deletion of script-owned values.
//
// A binding checks every argument first, then converts and calls. Everything here is trivially
// destructible, so a failed check may raise the Lua error (a longjmp) right where it is found.
namespace cocos2d::luabinding {

class Arguments {
public:
    explicit Arguments(lua_State* L) : L_(L) {}

    // Argument 1 is an instance of type (or of a class registered as its subclass); nil passes
    // here and is caught as an invalid self after conversion.
    Arguments& self(const char* type);
    // Argument 1 is the class table of type (class calls: create, shared singletons).
    Arguments& classTable(const char* type);
    Arguments& number(int index);
    // Passes when the argument is absent; an explicit nil is not absent.
    Arguments& optionalNumber(int index);
    // Strings, booleans and objects let nil through, as tolua++'s checks do.
    Arguments& string(int index);
    Arguments& optionalString(int index);
    Arguments& boolean(int index);
    Arguments& optionalBoolean(int index);
    Arguments& object(int index, const char* type);
    Arguments& optionalObject(int index, const char* type);
    // A value type (CCPoint, CCSize, CCRect, colours): anything but nil, of that type.
    Arguments& value(int index, const char* type);
    Arguments& function(int index);
    Arguments& table(int index);
    // Nothing beyond the last declared argument.
    Arguments& end(int index);

    bool ok() const { return ok_; }
    // Raises "#ferror in function '<name>'." for the first failed check; returns only to satisfy
    // the caller's return statement.
    int raise(const char* functionName);

private:
    Arguments& check(int passed);

    lua_State* L_;
    tolua_Error error_{};
    bool ok_ = true;
};

// Script numbers to native parameters: truncation toward zero for integers, clamped to the
// parameter's range (a cast of an out-of-range double is undefined), and single precision for
// floats. A colour byte wraps as a C cast from int does.
int toInt(lua_Number number);
unsigned int toUnsigned(lua_Number number);
unsigned char toByte(lua_Number number);
inline float toFloat(lua_Number number) {
    return static_cast<float>(number);
}

int numberArgument(lua_State* L, int index, int defaultValue);
float floatArgument(lua_State* L, int index, float defaultValue);
bool booleanArgument(lua_State* L, int index, bool defaultValue);

// Raises "invalid 'self' in function '<name>'".
int raiseInvalidSelf(lua_State* L, const char* functionName);

// An engine object through toluafix_pushusertype_ccobject: its script reference, and the class
// mapped for its dynamic type, else typeName. Null pushes nil.
void pushObject(lua_State* L, CCObject* object, const char* typeName);

// The engine object at index as T. Objects are pushed as their CCObject address, so the way back
// goes through CCObject whatever T's other bases are.
template <typename T>
T* objectAt(lua_State* L, int index) {
    return static_cast<T*>(static_cast<CCObject*>(tolua_tousertype(L, index, nullptr)));
}

// A value type as a new native copy that the garbage collector frees.
template <typename T>
void pushValueCopy(lua_State* L, const T& value, const char* typeName) {
    T* copy = new T(value);
    tolua_pushusertype(L, copy, typeName);
    tolua_register_gc(L, lua_gettop(L));
}

// The userdata at index no longer names a native value: it is taken out of tolua++'s pointer
// table and its collector, and points at nothing, so that a new value allocated at the same
// address gets a userdata of its own and nothing is freed twice.
void forgetUserdata(lua_State* L, int index);

// The collect and delete functions of a script-creatable value type.
template <typename T>
int collectValue(lua_State* L) {
    delete static_cast<T*>(tolua_tousertype(L, 1, nullptr));
    return 0;
}

}  // namespace cocos2d::luabinding
