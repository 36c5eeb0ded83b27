#pragma once

extern "C" {
#include "lua.h"
}

#include "runtime/foundation/Value.h"

namespace cocos2d::luaobjc {

// Tables become arguments and results become script values by the bridge's rules:
//   - a table with any key that is not a whole number becomes a dictionary with text keys
//     (whole-number keys as decimal text, other numbers as "%.14g", booleans as "true"/"false");
//     otherwise an array of the values in ascending key order;
//   - "__nil__" becomes null; other texts stay strings;
//   - whole numbers within 64 bits become integers, other numbers doubles; booleans stay booleans;
//   - functions become their CCLuaBridge id (one retain more), as an integer;
//   - nested tables follow the same rules; values of other types (userdata, threads) become null.

// Whether the table at index can be converted: every key is a number, string or boolean, and it
// nests no deeper than the limit (a table that contains itself would never end). Checked before
// anything is converted, so that a refused table retains no function.
bool isConvertibleTable(lua_State* L, int index);

// The table at index (already checked) as a Value.
foundation::Value valueFromTable(lua_State* L, int index);

// Pushes one value: null as nil, booleans, numbers, strings, arrays and dictionaries as tables.
void pushValue(lua_State* L, const foundation::Value& value);

}  // namespace cocos2d::luaobjc
