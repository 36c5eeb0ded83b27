#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// What the device's NSURL answers about a URL text.
class Url {
public:
    // Whether NSURL URLWithString: would give a URL the system can open: a scheme (a letter,
    // then letters, digits, "+", "-" or "."; then ":"), and otherwise only the characters a URL
    // may hold unescaped (RFC 3986's unreserved and reserved sets), "%" only before two hex
    // digits, and at most one "#". Spaces, quotes, "<>\^`{|}", control and non-ASCII bytes make
    // the text invalid, as they make URLWithString: answer nil.
    static bool isValid(std::string_view text);
    // The scheme as written ("http", "wx1234"), "" when the text has none.
    static std::string scheme(std::string_view text);
    // The host of a "scheme://host..." URL without user information or port, "" otherwise.
    static std::string host(std::string_view text);

    // Every byte except letters, digits and "-._~" as %XX (upper-case hex).
    static std::string percentEncode(std::string_view text);
    // stringByRemovingPercentEncoding: nothing when a "%" is not followed by two hex digits.
    static std::optional<std::string> percentDecode(std::string_view text);
};

}  // namespace foundation
