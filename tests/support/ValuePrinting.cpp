/*
 * Prints the JSON text first, then the mark for doubles, on the same stream.
 */
#include "tests/support/ValuePrinting.h"

#include "runtime/foundation/Json.h"

namespace foundation {

void PrintTo(const Value& value, std::ostream* out) {
    *out << Json::serialize(value);
    if (value.isDouble()) {
        *out << " (double)";
    }
}

}  // namespace foundation
