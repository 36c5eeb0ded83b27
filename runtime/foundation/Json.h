#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/foundation/Value.h"

namespace foundation {

// JSON text to and from Value: whole numbers stay integers (int64), object keys keep their
// order, the way NSJSONSerialization's peers on the servers write them.
class Json {
public:
    // Nothing for text that is not one complete JSON value, or nested deeper than
    // maximumDepth (a reply must not be able to exhaust the stack).
    static std::optional<Value> parse(std::string_view text);
    // Compact text. Non-finite reals become null (JSON has no form for them); bytes that are
    // not UTF-8 become U+FFFD rather than failing the whole text.
    static std::string serialize(const Value& value);

    static constexpr int maximumDepth = 512;
};

}  // namespace foundation
