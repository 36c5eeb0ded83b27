#pragma once

#include <string>

#include "runtime/foundation/Value.h"
#include "tests/support/ValuePrinting.h"

// What a test reads of, and runs in, the engine's Lua state (the default Lua engine's stack).
namespace script_globals {

// Runs script text; false when it did not compile or raised an error (the host logged why).
bool run(const std::string& code);
// A global as a value: nil null, booleans, whole numbers as integers, other numbers as doubles,
// strings; a table reads as a dictionary of its text keys in sorted order, so that tests can
// compare it whatever order Lua keeps (nested tables the same way).
foundation::Value read(const char* name);

}  // namespace script_globals
