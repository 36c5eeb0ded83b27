/*
 * Runs script text in the default engine's Lua state and copies globals out of it as plain values.
 * read pushes the global, has valueAt convert it, recursing into tables, and pops it again, so the
 * Lua stack ends at the height it started from.
 */
#include "tests/support/ScriptGlobals.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "CCLuaEngine.h"
#include "CCLuaStack.h"

extern "C" {
#include "lua.h"
}

namespace {

// Leaves the stack as it found it. Types without a case, such as nil and functions, become a
// default Value.
foundation::Value valueAt(lua_State* state, int index, int depth) {
    switch (lua_type(state, index)) {
        case LUA_TBOOLEAN:
            return foundation::Value(lua_toboolean(state, index) != 0);
        case LUA_TNUMBER: {
            const double number = lua_tonumber(state, index);
            // Below 9.0e15 a double holds whole numbers exactly, so the cast loses nothing: 3.0
            // becomes the integer 3, while 2.5 and 1e16 stay doubles.
            if (std::floor(number) == number && std::fabs(number) < 9.0e15) {
                return foundation::Value(static_cast<long long>(number));
            }
            return foundation::Value(number);
        }
        case LUA_TSTRING:
            return foundation::Value(std::string(lua_tostring(state, index)));
        case LUA_TTABLE: {
            std::map<std::string, foundation::Value> entries;
            // Pushing keys would shift a negative index, so it is made absolute first: -1 with
            // five slots in use becomes 5.
            const int tableIndex = index < 0 ? lua_gettop(state) + index + 1 : index;
            // The nil key starts the walk and is pushed only if the loop will run, since lua_next
            // pops it at the end. A table at depth 8 reads as empty, which also ends tables that
            // contain themselves.
            if (depth < 8) {
                lua_pushnil(state);
            }
            while (depth < 8 && lua_next(state, tableIndex) != 0) {
                if (lua_type(state, -2) == LUA_TSTRING) {
                    entries.emplace(lua_tostring(state, -2), valueAt(state, -1, depth + 1));
                }
                // Drops the value but keeps the key, which the next lua_next needs.
                lua_pop(state, 1);
            }
            foundation::Dictionary table;
            for (auto& [key, value] : entries) {
                table.set(key, std::move(value));
            }
            return foundation::Value(std::move(table));
        }
        default:
            return foundation::Value();
    }
}

lua_State* engineState() {
    return cocos2d::CCLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
}

}  // namespace

namespace script_globals {

bool run(const std::string& code) {
    return cocos2d::CCLuaEngine::defaultEngine()->getLuaStack()->executeString(code.c_str()) == 0;
}

foundation::Value read(const char* name) {
    lua_State* state = engineState();
    lua_getglobal(state, name);
    foundation::Value value = valueAt(state, -1, 0);
    lua_pop(state, 1);
    return value;
}

}  // namespace script_globals
