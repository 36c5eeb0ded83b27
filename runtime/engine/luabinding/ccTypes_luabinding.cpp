/*
 * Makes the engine's two colour structs usable from Lua, with field access, constructors and
 * deletion. openColorTypes registers the same set of entries for each struct, built from shared
 * templates, and then adds the global makers ccc3 and ccc4. Ownership depends on the constructor:
 * values from new belong to the script until it calls delete, while the others are registered with
 * the garbage collector. Channel numbers pass through toByte both in the makers and in field
 * assignment, so they wrap alike.
 */
#include <type_traits>
#include <typeinfo>

#include "LuaBindingSupport.h"
#include "LuaCocos2dModules.h"
#include "LuaValueFields.h"
#include "ccTypes.h"
#include "toluafix.h"

// ccColor3B and ccColor4B as script values, with ccc3 and ccc4.
namespace cocos2d::luabinding {
namespace {

// Named arrays because a string literal cannot be a template argument; the field accessors take
// these addresses for their error messages.
constexpr char kR[] = "r";
constexpr char kG[] = "g";
constexpr char kB[] = "b";
constexpr char kA[] = "a";

// With collected false the script must call delete; with true the collector frees the value. Both
// allocate on the heap, and T{} value-initialises the colour so its channels are not left
// indeterminate.
template <typename T, bool collected>
int newColor(lua_State* L) {
    // Any T other than ccColor3B is treated as ccColor4B, so a third colour type would need its
    // own case here.
    constexpr const char* typeName = std::is_same_v<T, ccColor3B> ? "ccColor3B" : "ccColor4B";
    Arguments arguments(L);
    if (!arguments.classTable(typeName).end(2).ok()) {
        return arguments.raise("new");
    }
    if (collected) {
        pushValueCopy(L, T{}, typeName);
    } else {
        tolua_pushusertype(L, new T{}, typeName);
    }
    return 1;
}

// Supplies the type name that deleteValue needs as a second parameter, which a Lua C function
// cannot take.
int deleteColor3(lua_State* L) {
    return deleteValue<ccColor3B>(L, "ccColor3B");
}

int deleteColor4(lua_State* L) {
    return deleteValue<ccColor4B>(L, "ccColor4B");
}

int makeColor3(lua_State* L) {
    Arguments arguments(L);
    if (!arguments.number(1).number(2).number(3).end(4).ok()) {
        return arguments.raise("ccc3");
    }
    // Channels wrap and lose their fraction: ccc3(256, -1, 127.9) gives 0, 255, 127.
    const ccColor3B color = ccc3(toByte(tolua_tonumber(L, 1, 0)), toByte(tolua_tonumber(L, 2, 0)),
                                 toByte(tolua_tonumber(L, 3, 0)));
    pushValueCopy(L, color, "ccColor3B");
    return 1;
}

int makeColor4(lua_State* L) {
    Arguments arguments(L);
    // Alpha is required: ccc4(255, 0, 0) fails at number(4) and raises an error.
    if (!arguments.number(1).number(2).number(3).number(4).end(5).ok()) {
        return arguments.raise("ccc4");
    }
    const ccColor4B color = ccc4(toByte(tolua_tonumber(L, 1, 0)), toByte(tolua_tonumber(L, 2, 0)),
                                 toByte(tolua_tonumber(L, 3, 0)), toByte(tolua_tonumber(L, 4, 0)));
    pushValueCopy(L, color, "ccColor4B");
    return 1;
}

}  // namespace

void openColorTypes(lua_State* L) {
    // Lets toluafix find the script name from the C++ type.
    toluafix_add_type_mapping(typeid(ccColor3B).hash_code(), "ccColor3B");
    toluafix_add_type_mapping(typeid(ccColor4B).hash_code(), "ccColor4B");

    // collectValue frees the copies made by pushValueCopy, so its type must match the class being
    // registered.
    tolua_cclass(L, "ccColor3B", "ccColor3B", "", collectValue<ccColor3B>);
    tolua_beginmodule(L, "ccColor3B");
    // GLubyte is one byte, so the setter takes the toByte branch: assigning 256 to r stores 0.
    tolua_variable(L, "r", getNumberField<ccColor3B, GLubyte, &ccColor3B::r, kR>,
                   setNumberField<ccColor3B, GLubyte, &ccColor3B::r, kR>);
    tolua_variable(L, "g", getNumberField<ccColor3B, GLubyte, &ccColor3B::g, kG>,
                   setNumberField<ccColor3B, GLubyte, &ccColor3B::g, kG>);
    tolua_variable(L, "b", getNumberField<ccColor3B, GLubyte, &ccColor3B::b, kB>,
                   setNumberField<ccColor3B, GLubyte, &ccColor3B::b, kB>);
    tolua_function(L, "new", newColor<ccColor3B, false>);
    tolua_function(L, "new_local", newColor<ccColor3B, true>);
    // Makes the class table callable, so ccColor3B() gives a collected value just as new_local
    // does.
    tolua_function(L, ".call", newColor<ccColor3B, true>);
    tolua_function(L, "delete", deleteColor3);
    tolua_endmodule(L);

    tolua_cclass(L, "ccColor4B", "ccColor4B", "", collectValue<ccColor4B>);
    tolua_beginmodule(L, "ccColor4B");
    tolua_variable(L, "r", getNumberField<ccColor4B, GLubyte, &ccColor4B::r, kR>,
                   setNumberField<ccColor4B, GLubyte, &ccColor4B::r, kR>);
    tolua_variable(L, "g", getNumberField<ccColor4B, GLubyte, &ccColor4B::g, kG>,
                   setNumberField<ccColor4B, GLubyte, &ccColor4B::g, kG>);
    tolua_variable(L, "b", getNumberField<ccColor4B, GLubyte, &ccColor4B::b, kB>,
                   setNumberField<ccColor4B, GLubyte, &ccColor4B::b, kB>);
    tolua_variable(L, "a", getNumberField<ccColor4B, GLubyte, &ccColor4B::a, kA>,
                   setNumberField<ccColor4B, GLubyte, &ccColor4B::a, kA>);
    tolua_function(L, "new", newColor<ccColor4B, false>);
    tolua_function(L, "new_local", newColor<ccColor4B, true>);
    tolua_function(L, ".call", newColor<ccColor4B, true>);
    tolua_function(L, "delete", deleteColor4);
    tolua_endmodule(L);

    // Registered after both classes are closed, so these become globals and not members of a
    // colour class.
    tolua_function(L, "ccc3", makeColor3);
    tolua_function(L, "ccc4", makeColor4);
}

}  // namespace cocos2d::luabinding
