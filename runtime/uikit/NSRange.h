#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace uikit {

// A range of UTF-16 units, as NSString counts its characters.
struct NSRange {
    std::size_t location = 0;
    std::size_t length = 0;
    bool operator==(const NSRange&) const = default;
};

// NSString's length: UTF-16 units of the UTF-8 text (a character above U+FFFF counts 2). Bytes
// that are not UTF-8 count one each.
std::size_t utf16Length(std::string_view utf8);
// stringByReplacingCharactersInRange:withString:, with the range clipped to the text.
std::string replaceCharactersInRange(std::string_view utf8, NSRange range, std::string_view replacement);

}  // namespace uikit
