/*
 * Counts and cuts UTF-8 text by UTF-16 units without converting it. Both utf16Length() and
 * byteOffset() step by sequenceLength(), so they agree on where characters begin and how much each
 * counts, even in malformed text.
 */
#include "runtime/uikit/NSRange.h"

#include <algorithm>

namespace uikit {

namespace {

// The byte length of the sequence starting at the lead byte, 1 for a byte that starts none.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // A stray continuation byte (0x80 to 0xBF) falls into the first case. The result is at least
    // 1, which keeps the callers' loops moving.
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    if (at + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

// The byte offset of the UTF-16 offset, or the text's end.
std::size_t byteOffset(std::string_view text, std::size_t units) {
    std::size_t at = 0;
    while (at < text.size() && units > 0) {
        const std::size_t length = sequenceLength(text, at);
        const std::size_t width = length == 4 ? 2 : 1;
        // An offset inside a surrogate pair stops before the character: 1 unit into a text that
        // starts with U+1F600 is byte 0.
        if (width > units) {
            break;
        }
        units -= width;
        at += length;
    }
    return at;
}

}  // namespace

std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = sequenceLength(utf8, at);
        units += length == 4 ? 2 : 1;
        at += length;
    }
    return units;
}

std::string replaceCharactersInRange(std::string_view utf8, NSRange range, std::string_view replacement) {
    const std::size_t begin = byteOffset(utf8, range.location);
    // Should the sum wrap round, the end could fall before the beginning and text would be
    // repeated; max() makes that an empty range at the beginning instead.
    const std::size_t end = std::max(begin, byteOffset(utf8, range.location + range.length));
    std::string result(utf8.substr(0, begin));
    result.append(replacement);
    result.append(utf8.substr(end));
    return result;
}

}  // namespace uikit
