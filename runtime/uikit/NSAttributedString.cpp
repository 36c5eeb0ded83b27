/*
 * Adds colour runs only for ranges that lie wholly inside the text, and cuts out substrings with
 * ranges clipped to it.
 */
#include "runtime/uikit/NSAttributedString.h"

#include "runtime/foundation/Log.h"

namespace uikit {

bool NSAttributedString::addForegroundColorAttribute(UIColor color, NSRange range) {
    const std::size_t textLength = length();
    // Subtracting avoids an overflow in location + length, and the first test keeps the
    // subtraction from wrapping. In a text of 5 units {5, 0} passes and {3, 3} is refused.
    if (range.location > textLength || range.length > textLength - range.location) {
        foundation::Log::line("NSAttributedString: the range " + std::to_string(range.location) + "," +
                              std::to_string(range.length) + " is past the end of a text of " +
                              std::to_string(textLength) + " characters; no colour added");
        return false;
    }
    colorRuns_.push_back(ColorRun{range, color});
    return true;
}

std::string NSAttributedString::substringWithRange(NSRange range) const {
    // Two cuts, first what precedes the range, then what follows it: "abcdef" with {2, 3} becomes
    // "cdef", then "cde".
    const std::string fromLocation = replaceCharactersInRange(text_, NSRange{0, range.location}, "");
    return replaceCharactersInRange(fromLocation, NSRange{range.length, utf16Length(fromLocation)}, "");
}

}  // namespace uikit
