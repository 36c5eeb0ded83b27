/*
 * Lets scripts build, link and use shader programs and set their uniforms. Each call checks its
 * argument list, fetches the program from slot 1 and forwards to the engine, and a program the
 * script has given up raises an error instead. Creation, delete and the collector together manage
 * the script's one reference. The scalar and array setters are stamped out by macros over two
 * shared templates, so their checks stay alike. A script normally initialises a program, adds
 * attributes, links it and updates its uniforms before using it.
 */
#include "extensions/luabinding/CCGLProgram_luabinding.h"

#include <type_traits>
#include <vector>

#include "CCGLProgram.h"
#include "CCObject.h"
#include "extensions/luabinding/LuaBindingArguments.h"
#include "extensions/luabinding/LuaBindingModule.h"
#include "extensions/luabinding/LuaBindingResults.h"

extern "C" {
#include "lauxlib.h"
}

using cocos2d::CCGLProgram;

namespace {

// The type name used by every check, push and registration here; tolua matches userdata by this
// text.
constexpr const char* kCCGLProgram = "CCGLProgram";

// A uniform array longer than any device offers is a script's mistake (a negative count reads
// as a huge unsigned one); refusing it keeps the buffer the binding builds small.
constexpr unsigned int kMaxUniformCount = 1024;

// A script's program is one reference among others: a sprite or the shader cache may hold the
// same program, so giving the script's reference up never destroys a program still in use.
void pushNewProgram(lua_State* L, bool collected) {
    // A new engine object starts with one reference, and that one belongs to the script. With
    // collected set, the userdata on top of the stack is registered so that garbage collection
    // gives the reference back through collectProgram; otherwise the script must call delete.
    auto* program = new CCGLProgram();
    binding::pushEngineObject(L, program, kCCGLProgram);
    if (collected) {
        tolua_register_gc(L, lua_gettop(L));
    }
}

int newProgram(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kCCGLProgram).end(2).ok()) {
        return arguments.raise("new");
    }
    // Not collected: a script that drops this userdata without calling delete leaves the reference
    // held.
    pushNewProgram(L, false);
    return 1;
}

int newLocalProgram(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kCCGLProgram).end(2).ok()) {
        // Errors name "new" here too, although scripts reach this function as new_local or by
        // calling the class.
        return arguments.raise("new");
    }
    pushNewProgram(L, true);
    return 1;
}

// The userdata no longer names the program, so a second delete or a later call raises
// "invalid 'self'" instead of reaching a program the script gave up.
int deleteProgram(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kCCGLProgram).end(2).ok()) {
        return arguments.raise("delete");
    }
    CCGLProgram* self = binding::objectAt<CCGLProgram>(L, 1);
    // The type check alone is not enough: a userdata whose program was deleted still has the right
    // type but yields null.
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "delete");
    }
    // The userdata is cleared before the release, since the release may destroy the program and no
    // script value may still point to it then.
    cocos2d::luabinding::forgetUserdata(L, 1);
    self->release();
    return 0;
}

int collectProgram(lua_State* L) {
    // Null is skipped without an error: a program already given up through delete has had its
    // reference returned, and a second release would take one that belongs to another holder.
    if (CCGLProgram* program = binding::objectAt<CCGLProgram>(L, 1)) {
        program->release();
    }
    return 0;
}

// The instance calls without arguments, checked the same way.
CCGLProgram* selfOnly(lua_State* L, const char* callName) {
    // The callers use the result without testing it for null. They depend on both raise calls
    // leaving through a Lua error, so the null return only satisfies the compiler and must not
    // become a normal outcome.
    binding::Arguments arguments(L);
    if (!arguments.self(kCCGLProgram).end(2).ok()) {
        arguments.raise(callName);
        return nullptr;
    }
    CCGLProgram* self = binding::objectAt<CCGLProgram>(L, 1);
    if (self == nullptr) {
        binding::raiseInvalidSelf(L, callName);
    }
    return self;
}

int initWithVertexShaderByteArray(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kCCGLProgram).string(2).string(3).end(4).ok()) {
        return arguments.raise("initWithVertexShaderByteArray");
    }
    CCGLProgram* self = binding::objectAt<CCGLProgram>(L, 1);
    const char* vertexSource = binding::stringAt(L, 2);
    const char* fragmentSource = binding::stringAt(L, 3);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "initWithVertexShaderByteArray");
    }
    // The engine's success flag goes back to the script, so a shader that fails to compile shows
    // up as false and not as a Lua error.
    lua_pushboolean(L, self->initWithVertexShaderByteArray(vertexSource, fragmentSource));
    return 1;
}

int initWithVertexShaderFilename(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kCCGLProgram).string(2).string(3).end(4).ok()) {
        return arguments.raise("initWithVertexShaderFilename");
    }
    CCGLProgram* self = binding::objectAt<CCGLProgram>(L, 1);
    const char* vertexFile = binding::stringAt(L, 2);
    const char* fragmentFile = binding::stringAt(L, 3);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "initWithVertexShaderFilename");
    }
    // Same contract as the byte array call, but the two strings are file names, vertex first;
    // swapping them would compile each source as the wrong shader kind.
    lua_pushboolean(L, self->initWithVertexShaderFilename(vertexFile, fragmentFile));
    return 1;
}

int addAttribute(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kCCGLProgram).string(2).number(3).end(4).ok()) {
        return arguments.raise("addAttribute");
    }
    CCGLProgram* self = binding::objectAt<CCGLProgram>(L, 1);
    const char* name = binding::stringAt(L, 2);
    const GLuint index = binding::unsignedAt(L, 3);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "addAttribute");
    }
    // Binds the attribute name to a fixed index. OpenGL applies such a binding at the next link,
    // so a script must add its attributes before calling link.
    self->addAttribute(name, index);
    return 0;
}

int link(lua_State* L) {
    CCGLProgram* self = selfOnly(L, "link");
    // False tells the script that linking failed; programLog can then give the reason.
    lua_pushboolean(L, self->link());
    return 1;
}

int use(lua_State* L) {
    selfOnly(L, "use")->use();
    return 0;
}

int updateUniforms(lua_State* L) {
    // Looks up the locations of the engine's built-in uniforms, which exist only after a
    // successful link. Setting the built-ins before this call would work with locations not yet
    // looked up.
    selfOnly(L, "updateUniforms")->updateUniforms();
    return 0;
}

int setUniformsForBuiltins(lua_State* L) {
    // Writes to the program's uniforms, so it belongs after link and updateUniforms.
    selfOnly(L, "setUniformsForBuiltins")->setUniformsForBuiltins();
    return 0;
}

int reset(lua_State* L) {
    // The engine forgets its OpenGL names without deleting them, which suits a lost context. The
    // program must be initialised and linked again before further use.
    selfOnly(L, "reset")->reset();
    return 0;
}

int getProgram(lua_State* L) {
    CCGLProgram* self = selfOnly(L, "getProgram");
    // The OpenGL name as a Lua number; 0 means that there is no program object.
    lua_pushnumber(L, self->getProgram());
    return 1;
}

int vertexShaderLog(lua_State* L) {
    // Lua copies the text while pushing it, so the script's string does not depend on how long the
    // engine keeps its log. A null log would arrive as nil.
    lua_pushstring(L, selfOnly(L, "vertexShaderLog")->vertexShaderLog());
    return 1;
}

int fragmentShaderLog(lua_State* L) {
    lua_pushstring(L, selfOnly(L, "fragmentShaderLog")->fragmentShaderLog());
    return 1;
}

int programLog(lua_State* L) {
    lua_pushstring(L, selfOnly(L, "programLog")->programLog());
    return 1;
}

int getUniformLocationForName(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.self(kCCGLProgram).string(2).end(3).ok()) {
        return arguments.raise("getUniformLocationForName");
    }
    CCGLProgram* self = binding::objectAt<CCGLProgram>(L, 1);
    const char* name = binding::stringAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, "getUniformLocationForName");
    }
    // OpenGL answers -1 for a name that is not an active uniform, including one the shader
    // compiler removed as unused. The result is the location argument of the setters below.
    lua_pushnumber(L, self->getUniformLocationForName(name));
    return 1;
}

// setUniformLocationWith<N>i and <N>f: (location, N values).
template <int valueCount>
CCGLProgram* checkScalarSetter(lua_State* L, const char* callName) {
    binding::Arguments arguments(L);
    arguments.self(kCCGLProgram).number(2);
    // Values start at slot 3, after self and the location. With valueCount 2 the loop checks slots
    // 3 and 4, and end(5) then refuses a fifth argument.
    for (int i = 0; i < valueCount; ++i) {
        arguments.number(3 + i);
    }
    if (!arguments.end(3 + valueCount).ok()) {
        arguments.raise(callName);
        return nullptr;
    }
    CCGLProgram* self = binding::objectAt<CCGLProgram>(L, 1);
    if (self == nullptr) {
        binding::raiseInvalidSelf(L, callName);
    }
    return self;
}

// N must be a plain digit, because it is pasted into the function name and the error text as well
// as passed to the template. The value expressions expand inside the function, where L is its
// parameter, and are read only after the check has passed.
#define GLPROGRAM_INT_SETTER(N, ...)                                                  \
    int setUniformLocationWith##N##i(lua_State* L) {                                  \
        CCGLProgram* self = checkScalarSetter<N>(L, "setUniformLocationWith" #N "i"); \
        self->setUniformLocationWith##N##i(binding::intAt(L, 2), __VA_ARGS__);        \
        return 0;                                                                     \
    }
// The location is read as an integer even here; only the values are floats.
#define GLPROGRAM_FLOAT_SETTER(N, ...)                                                \
    int setUniformLocationWith##N##f(lua_State* L) {                                  \
        CCGLProgram* self = checkScalarSetter<N>(L, "setUniformLocationWith" #N "f"); \
        self->setUniformLocationWith##N##f(binding::intAt(L, 2), __VA_ARGS__);        \
        return 0;                                                                     \
    }

// The number of value expressions must equal N: the check covers N slots, and the engine call
// takes N values.
GLPROGRAM_INT_SETTER(1, binding::intAt(L, 3))
GLPROGRAM_INT_SETTER(2, binding::intAt(L, 3), binding::intAt(L, 4))
GLPROGRAM_INT_SETTER(3, binding::intAt(L, 3), binding::intAt(L, 4), binding::intAt(L, 5))
GLPROGRAM_INT_SETTER(4, binding::intAt(L, 3), binding::intAt(L, 4), binding::intAt(L, 5),
                     binding::intAt(L, 6))
GLPROGRAM_FLOAT_SETTER(1, binding::floatAt(L, 3))
GLPROGRAM_FLOAT_SETTER(2, binding::floatAt(L, 3), binding::floatAt(L, 4))
GLPROGRAM_FLOAT_SETTER(3, binding::floatAt(L, 3), binding::floatAt(L, 4), binding::floatAt(L, 5))
GLPROGRAM_FLOAT_SETTER(4, binding::floatAt(L, 3), binding::floatAt(L, 4), binding::floatAt(L, 5),
                       binding::floatAt(L, 6))

#undef GLPROGRAM_INT_SETTER
#undef GLPROGRAM_FLOAT_SETTER

// The vector and matrix setters: (location, value, count). The uniform takes count arrays of
// elementsPerArray elements, and the engine reads all of them, so the binding hands it exactly
// that many: a number value fills every element, a table gives them in order and must hold
// enough numbers. A count beyond what the values or a device allow raises instead of reading past
// the script's data. The answer is the first element as the setter took it.
template <typename Element, unsigned int elementsPerArray,
          void (CCGLProgram::*setter)(GLint, Element*, unsigned int)>
int setUniformArray(lua_State* L, const char* callName) {
    binding::Arguments arguments(L);
    arguments.self(kCCGLProgram).number(2);
    // The kind of slot 3 decides the path once, for both checking and reading. Anything that is
    // not a table has to pass the number check.
    const bool fromTable = lua_istable(L, 3);
    if (fromTable) {
        arguments.table(3);
    } else {
        arguments.number(3);
    }
    if (!arguments.number(4).end(5).ok()) {
        return arguments.raise(callName);
    }
    const lua_Number requestedCount = lua_tonumber(L, 4);
    // Tested on the Lua number before it becomes unsigned, so -1 cannot turn into a huge count.
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(requestedCount >= 0 && requestedCount <= kMaxUniformCount)) {
        return luaL_error(L, "error in function '%s': count %f is not between 0 and %d", callName,
                          requestedCount, int(kMaxUniformCount));
    }
    const unsigned int count = binding::unsignedAt(L, 4);
    // Cannot overflow: the largest case is 1024 matrices of 16 elements, which is 16384.
    const unsigned int elementCount = count * elementsPerArray;
    if (fromTable) {
        for (unsigned int i = 1; i <= elementCount; ++i) {
            // The raw read ignores metamethods, so no script code runs while the table is checked,
            // and the later reads see the same values.
            lua_rawgeti(L, 3, int(i));
            const bool isNumber = lua_type(L, -1) == LUA_TNUMBER;
            lua_pop(L, 1);
            // Numeric strings are refused as well as nil. For setUniformLocationWith3fv with count
            // 2 and a table of 4 numbers, 6 are needed; the check fails at i = 5 and reports that
            // the table has 4.
            if (!isNumber) {
                return luaL_error(L, "error in function '%s': count %d needs %d numbers, the table has %d",
                                  callName, int(count), int(elementCount), int(i - 1));
            }
        }
    }
    CCGLProgram* self = binding::objectAt<CCGLProgram>(L, 1);
    const GLint location = binding::intAt(L, 2);
    if (self == nullptr) {
        return binding::raiseInvalidSelf(L, callName);
    }
    // Nothing below raises: the buffer's destructor runs.
    auto element = [L, fromTable](unsigned int i) -> Element {
        // Takes a zero-based index and shifts it to Lua's one-based tables. Each table value is
        // popped at once, so the stack does not grow with the array.
        lua_Number number = 0;
        if (fromTable) {
            lua_rawgeti(L, 3, int(i + 1));
            number = lua_tonumber(L, -1);
            lua_pop(L, 1);
        } else {
            number = lua_tonumber(L, 3);
        }
        if constexpr (std::is_same_v<Element, GLint>) {
            return cocos2d::luabinding::toInt(number);
        } else {
            return cocos2d::luabinding::toFloat(number);
        }
    };
    // Count 0 still gets one element, because the answer below reads values[0]. That element comes
    // from the script's value, or is 0 for an empty table, while the engine is still told count 0.
    std::vector<Element> values(elementCount > 0 ? elementCount : 1);
    for (unsigned int i = 0; i < values.size(); ++i) {
        values[i] = element(i);
    }
    (self->*setter)(location, values.data(), count);
    // With the number 0.5 and count 2, setUniformLocationWith3fv sends six elements of 0.5 and
    // answers 0.5. A table answers only its first number, not the whole table.
    lua_pushnumber(L, values[0]);
    return 1;
}

// One name gives the binding function, the engine method and the error text, so they cannot drift
// apart.
#define GLPROGRAM_ARRAY_SETTER(name, Element, elements)                          \
    int name(lua_State* L) {                                                     \
        return setUniformArray<Element, elements, &CCGLProgram::name>(L, #name); \
    }

// The last argument is the number of elements in one array item, and must match what the engine
// method reads per count: 2 to 4 for vectors, 16 for a 4 by 4 matrix.
GLPROGRAM_ARRAY_SETTER(setUniformLocationWith2iv, GLint, 2)
GLPROGRAM_ARRAY_SETTER(setUniformLocationWith3iv, GLint, 3)
GLPROGRAM_ARRAY_SETTER(setUniformLocationWith4iv, GLint, 4)
GLPROGRAM_ARRAY_SETTER(setUniformLocationWith2fv, GLfloat, 2)
GLPROGRAM_ARRAY_SETTER(setUniformLocationWith3fv, GLfloat, 3)
GLPROGRAM_ARRAY_SETTER(setUniformLocationWith4fv, GLfloat, 4)
GLPROGRAM_ARRAY_SETTER(setUniformLocationWithMatrix4fv, GLfloat, 16)

#undef GLPROGRAM_ARRAY_SETTER

}  // namespace

int tolua_CCGLProgram_luabinding_open(lua_State* L) {
    tolua_open(L);
    // Both types are declared before tolua_cclass, which links the class to its base by name.
    binding::declareType<CCGLProgram>(L, kCCGLProgram);
    binding::declareType<cocos2d::CCObject>(L, "CCObject");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    // The collector runs only for userdata registered with tolua_register_gc, so programs from
    // "new" are not released by it.
    tolua_cclass(L, kCCGLProgram, kCCGLProgram, "CCObject", collectProgram);
    tolua_beginmodule(L, kCCGLProgram);
    tolua_function(L, "new", newProgram);
    tolua_function(L, "new_local", newLocalProgram);
    // tolua looks up ".call" when a script calls the class itself, so CCGLProgram() gives a
    // collected program just as new_local does.
    tolua_function(L, ".call", newLocalProgram);
    tolua_function(L, "delete", deleteProgram);
    tolua_function(L, "initWithVertexShaderByteArray", initWithVertexShaderByteArray);
    tolua_function(L, "initWithVertexShaderFilename", initWithVertexShaderFilename);
    tolua_function(L, "addAttribute", addAttribute);
    tolua_function(L, "link", link);
    tolua_function(L, "use", use);
    tolua_function(L, "updateUniforms", updateUniforms);
    tolua_function(L, "getUniformLocationForName", getUniformLocationForName);
    tolua_function(L, "setUniformLocationWith1i", setUniformLocationWith1i);
    tolua_function(L, "setUniformLocationWith2i", setUniformLocationWith2i);
    tolua_function(L, "setUniformLocationWith3i", setUniformLocationWith3i);
    tolua_function(L, "setUniformLocationWith4i", setUniformLocationWith4i);
    tolua_function(L, "setUniformLocationWith1f", setUniformLocationWith1f);
    tolua_function(L, "setUniformLocationWith2f", setUniformLocationWith2f);
    tolua_function(L, "setUniformLocationWith3f", setUniformLocationWith3f);
    tolua_function(L, "setUniformLocationWith4f", setUniformLocationWith4f);
    tolua_function(L, "setUniformLocationWith2iv", setUniformLocationWith2iv);
    tolua_function(L, "setUniformLocationWith3iv", setUniformLocationWith3iv);
    tolua_function(L, "setUniformLocationWith4iv", setUniformLocationWith4iv);
    tolua_function(L, "setUniformLocationWith2fv", setUniformLocationWith2fv);
    tolua_function(L, "setUniformLocationWith3fv", setUniformLocationWith3fv);
    tolua_function(L, "setUniformLocationWith4fv", setUniformLocationWith4fv);
    tolua_function(L, "setUniformLocationWithMatrix4fv", setUniformLocationWithMatrix4fv);
    tolua_function(L, "setUniformsForBuiltins", setUniformsForBuiltins);
    tolua_function(L, "vertexShaderLog", vertexShaderLog);
    tolua_function(L, "fragmentShaderLog", fragmentShaderLog);
    tolua_function(L, "programLog", programLog);
    tolua_function(L, "reset", reset);
    tolua_function(L, "getProgram", getProgram);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}

int luaopen_CCGLProgram_luabinding(lua_State* L) {
    return tolua_CCGLProgram_luabinding_open(L);
}
