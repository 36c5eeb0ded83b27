#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/foundation/Value.h"

namespace foundation {

// XML property lists, as NSDictionary's dictionaryWithContentsOfFile: and writeToFile: read and
// write them. Value has no date or data type: a <date> reads as its text and <data> as its
// base64 text with the line breaks taken out.
class PropertyList {
public:
    static std::optional<Value> parse(std::string_view text);
    static std::optional<Value> readFile(const std::string& path);
    // A property list has no null: a null entry of a dictionary is left out (it reads back as
    // missing, which is null again) and a null element of an array is written as an empty
    // string, so that the other elements keep their places.
    static std::string write(const Value& value);
    // Written atomically; false when the file could not be written.
    static bool writeFile(const std::string& path, const Value& value);

    static constexpr int maximumDepth = 512;
};

}  // namespace foundation
