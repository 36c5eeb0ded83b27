/*
 * Converts between JSON text and Value through nlohmann's ordered_json, which keeps object keys in
 * insertion order. Parsing first scans the raw text for its nesting depth, then builds the
 * library's tree without exceptions, and finally copies that tree recursively into a Value.
 * Serializing goes the other way, building a tree from the Value and dumping it as text. No state
 * is kept between calls.
 */
#include "runtime/foundation/Json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "runtime/foundation/Log.h"

namespace foundation {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Bracket depth outside strings; checked before parsing because both the parser's result and
// the conversion below recurse.
bool nestsDeeperThan(std::string_view text, int limit) {
    // With a limit of 2, "[[1]]" passes and "[[[1]]]" stops at the third bracket. The scan does
    // not check that brackets pair up; an unmatched closer can take the depth below zero, but the
    // parser rejects such text afterwards.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so the quote in "a\"[" does not end the
            // string and the bracket behind it is not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Recurses once per nesting level, so it relies on parse having checked the depth first.
Value toValue(const OrderedJson& json) {
    switch (json.type()) {
        case OrderedJson::value_t::boolean:
            return Value(json.get<bool>());
        case OrderedJson::value_t::number_integer:
            return Value(static_cast<long long>(json.get<std::int64_t>()));
        // The parser gives non-negative whole numbers this type and negative ones number_integer.
        // 9223372036854775807 still fits and stays an integer; 9223372036854775808 is one too
        // large for int64 and becomes a double, which may lose low digits for such values.
        case OrderedJson::value_t::number_unsigned: {
            const auto unsignedValue = json.get<std::uint64_t>();
            if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return Value(static_cast<long long>(unsignedValue));
            }
            return Value(static_cast<double>(unsignedValue));
        }
        case OrderedJson::value_t::number_float:
            return Value(json.get<double>());
        case OrderedJson::value_t::string:
            return Value(json.get<std::string>());
        case OrderedJson::value_t::array: {
            Array elements;
            elements.reserve(json.size());
            for (const OrderedJson& element : json) {
                elements.push_back(toValue(element));
            }
            return Value(std::move(elements));
        }
        case OrderedJson::value_t::object: {
            Dictionary entries;
            for (const auto& [key, element] : json.items()) {
                entries.set(key, toValue(element));
            }
            return Value(std::move(entries));
        }
        // JSON null ends up here and becomes an empty Value.
        default:
            return Value();
    }
}

OrderedJson toJson(const Value& value) {
    switch (value.type()) {
        case Value::Type::Bool:
            return value.boolValue();
        case Value::Type::Integer:
            return value.int64Value();
        case Value::Type::Double: {
            const double d = value.doubleValue();
            // Both branches are spelled as OrderedJson because the conditional needs one common
            // type for a double and a null.
            return std::isfinite(d) ? OrderedJson(d) : OrderedJson(nullptr);
        }
        case Value::Type::String:
            return value.stringValue();
        case Value::Type::Array: {
            // Starting from an explicit array makes an empty one serialize as [] instead of null;
            // the object case below does the same for {}.
            OrderedJson elements = OrderedJson::array();
            for (const Value& element : value.array()) {
                elements.push_back(toJson(element));
            }
            return elements;
        }
        case Value::Type::Dictionary: {
            OrderedJson entries = OrderedJson::object();
            for (const auto& [key, element] : value.dictionary()) {
                entries[key] = toJson(element);
            }
            return entries;
        }
        case Value::Type::Null:
            break;
    }
    return nullptr;
}

}  // namespace

std::optional<Value> Json::parse(std::string_view text) {
    if (nestsDeeperThan(text, maximumDepth)) {
        Log::line("Json: text nests deeper than the allowed depth; not parsed");
        return std::nullopt;
    }
    // The false argument turns exceptions off, so malformed text yields a discarded value, tested
    // next, instead of a throw. The nullptr means no parser callback.
    OrderedJson json = OrderedJson::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        return std::nullopt;
    }
    return toValue(json);
}

std::string Json::serialize(const Value& value) {
    return toJson(value).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace foundation
