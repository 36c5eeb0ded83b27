/*
 * Converts between Lua stack values and foundation values in both directions. For script tables,
 * isConvertibleTable has to accept the table first; valueFromTable then walks it and recurses
 * through valueAt for nested tables, relying on that check for key types and depth. The other way,
 * pushValue builds Lua tables recursively and leaves exactly one value on the stack. The table
 * walks restore the stack to the height they found.
 */
#include "LuaObjcBridgeConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "CCLuaBridge.h"

namespace cocos2d::luaobjc {
namespace {

// The outermost table has depth 0, so 65 levels of tables pass and a 66th is refused.
constexpr int kDeepestNesting = 64;
// A Lua table cannot store nil, so a script writes this text where it wants a null. Only values
// are compared with it; as a key it stays ordinary text.
constexpr const char* kNilText = "__nil__";

// Pushing moves what a negative index refers to, so it is fixed before a walk starts: with 5
// values on the stack, -1 becomes 5. Pseudo-indices such as LUA_REGISTRYINDEX pass through
// unchanged.
int absoluteIndex(lua_State* L, int index) {
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

// True for 3.0, false for 3.5, NaN and infinities. The upper bound is exclusive because 2^63
// itself does not fit, and casting it to long long would be undefined.
bool isWholeNumber(lua_Number number) {
    // 2^63 bounds what an int64 holds exactly.
    return std::isfinite(number) && std::floor(number) == number && number >= -9223372036854775808.0 &&
           number < 9223372036854775808.0;
}

bool isWholeNumberKey(lua_State* L, int keyIndex) {
    return lua_type(L, keyIndex) == LUA_TNUMBER && isWholeNumber(lua_tonumber(L, keyIndex));
}

// Needs an absolute index, as lua_next runs with a key on top. The depth limit also ends the walk
// of a table that contains itself.
bool isConvertibleTableAt(lua_State* L, int index, int depth) {
    if (depth > kDeepestNesting || !lua_checkstack(L, 3)) {
        return false;
    }
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        const int keyType = lua_type(L, -2);
        bool convertible = keyType == LUA_TNUMBER || keyType == LUA_TSTRING || keyType == LUA_TBOOLEAN;
        if (convertible && lua_istable(L, -1)) {
            convertible = isConvertibleTableAt(L, lua_gettop(L), depth + 1);
        }
        lua_pop(L, 1);
        if (!convertible) {
            // Stopping early leaves the key that lua_next would have consumed, so it is popped
            // here to keep the stack level for the enclosing walk.
            lua_pop(L, 1);
            return false;
        }
    }
    return true;
}

std::string keyText(lua_State* L, int keyIndex) {
    switch (lua_type(L, keyIndex)) {
        case LUA_TNUMBER: {
            // Numbers are formatted here rather than by lua_tolstring, which would turn the key on
            // the stack into a string and confuse the following lua_next. Key 3 gives "3" and 1.5
            // gives "1.5".
            const lua_Number number = lua_tonumber(L, keyIndex);
            char text[64];
            if (isWholeNumber(number)) {
                std::snprintf(text, sizeof text, "%lld", static_cast<long long>(number));
            } else {
                std::snprintf(text, sizeof text, "%.14g", number);
            }
            return text;
        }
        case LUA_TBOOLEAN:
            return lua_toboolean(L, keyIndex) ? "true" : "false";
        default: {
            std::size_t length = 0;
            const char* text = lua_tolstring(L, keyIndex, &length);
            return std::string(text, length);
        }
    }
}

foundation::Value valueAt(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            return foundation::Value(lua_toboolean(L, index) != 0);
        case LUA_TNUMBER: {
            const lua_Number number = lua_tonumber(L, index);
            if (isWholeNumber(number)) {
                return foundation::Value(static_cast<long long>(number));
            }
            return foundation::Value(static_cast<double>(number));
        }
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            std::string string(text, length);
            if (string == kNilText) {
                return foundation::Value();
            }
            return foundation::Value(std::move(string));
        }
        case LUA_TTABLE:
            return valueFromTable(L, index);
        case LUA_TFUNCTION:
            // Each conversion of a function takes a retain, so whoever receives the id has one to
            // give back.
            return foundation::Value(CCLuaBridge::retainLuaFunction(L, index, nullptr));
        default:
            return foundation::Value();
    }
}

}  // namespace

bool isConvertibleTable(lua_State* L, int index) {
    return lua_istable(L, index) && isConvertibleTableAt(L, absoluteIndex(L, index), 0);
}

foundation::Value valueFromTable(lua_State* L, int index) {
    index = absoluteIndex(L, index);
    lua_checkstack(L, 3);

    // The shape must be known before any value is converted, since converting a function retains
    // it. One key that is not a whole number decides for a dictionary; an empty table stays an
    // array.
    bool isArray = true;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        lua_pop(L, 1);
        if (!isWholeNumberKey(L, -1)) {
            isArray = false;
            lua_pop(L, 1);
            break;
        }
    }

    if (!isArray) {
        foundation::Dictionary dictionary;
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            std::string key = keyText(L, -2);
            dictionary.set(std::move(key), valueAt(L, lua_gettop(L)));
            lua_pop(L, 1);
        }
        return foundation::Value(std::move(dictionary));
    }

    // lua_next visits keys in no particular order, so values are collected with their keys and
    // sorted. Gaps are closed up: keys 10, -2 and 4 give three elements, in the order -2, 4, 10.
    std::vector<std::pair<lua_Number, foundation::Value>> elements;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        elements.emplace_back(lua_tonumber(L, -2), valueAt(L, lua_gettop(L)));
        lua_pop(L, 1);
    }
    std::stable_sort(elements.begin(), elements.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    foundation::Array array;
    array.reserve(elements.size());
    for (auto& element : elements) {
        array.push_back(std::move(element.second));
    }
    return foundation::Value(std::move(array));
}

void pushValue(lua_State* L, const foundation::Value& value) {
    // Room for a table, a key and a value; every nested call reserves its own, since the outer
    // tables stay on the stack meanwhile.
    lua_checkstack(L, 3);
    switch (value.type()) {
        case foundation::Value::Type::Null:
            lua_pushnil(L);
            break;
        case foundation::Value::Type::Bool:
            lua_pushboolean(L, value.boolValue() ? 1 : 0);
            break;
        case foundation::Value::Type::Integer:
            lua_pushnumber(L, static_cast<lua_Number>(value.int64Value()));
            break;
        case foundation::Value::Type::Double:
            lua_pushnumber(L, value.doubleValue());
            break;
        case foundation::Value::Type::String: {
            const std::string text = value.stringValue();
            lua_pushlstring(L, text.data(), text.size());
            break;
        }
        case foundation::Value::Type::Array: {
            lua_newtable(L);
            // Lua arrays count from 1. A null element still uses up its position, so [7, null, 9]
            // leaves index 2 nil and puts 9 at index 3.
            int position = 1;
            for (const foundation::Value& element : value.array()) {
                pushValue(L, element);
                lua_rawseti(L, -2, position++);
            }
            break;
        }
        case foundation::Value::Type::Dictionary:
            lua_newtable(L);
            for (const auto& [key, element] : value.dictionary()) {
                lua_pushlstring(L, key.data(), key.size());
                pushValue(L, element);
                // Storing nil creates no entry, so a key whose value is null is absent from the
                // script's table.
                lua_rawset(L, -3);
            }
            break;
    }
}

}  // namespace cocos2d::luaobjc
