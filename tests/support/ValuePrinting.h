#pragma once

#include <ostream>

#include "runtime/foundation/Value.h"

namespace foundation {

// How a failing test shows a value (GoogleTest finds it by argument lookup): as JSON, with
// doubles marked so that 3 and 3.0 can be told apart.
void PrintTo(const Value& value, std::ostream* out);

}  // namespace foundation
