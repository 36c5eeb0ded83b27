#pragma once

#include <optional>
#include <string>

// A text that may be nil, as the SDK's NSString properties may be. The peer's formats print a
// nil text as "(null)" in a few places (the init request's value, a saved record's old uid); this
// is that one rule.
using QNullableText = std::optional<std::string>;

inline std::string describe(const QNullableText& text) {
    return text ? *text : std::string("(null)");
}

inline bool isNilOrEmpty(const QNullableText& text) {
    return !text || text->empty();
}
