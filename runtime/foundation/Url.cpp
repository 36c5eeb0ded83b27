/*
 * Checks, splits and percent-codes URL text byte by byte, without building a parsed URL object.
 * The scheme scan is the base for validation and for both scheme and host extraction; the percent
 * functions work on any text and do not need a URL.
 */
#include "runtime/foundation/Url.h"

#include "runtime/foundation/Hex.h"

namespace foundation {

namespace {

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isUnreserved(char c) {
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool isReserved(char c) {
    constexpr std::string_view reserved = ":/?#[]@!$&'()*+,;=";
    return reserved.find(c) != std::string_view::npos;
}

// Length of the scheme before its ":", 0 when the text does not start with one.
std::size_t schemeLength(std::string_view text) {
    // Since a scheme must open with a letter, its length is at least 1 and 0 can stand for "none".
    // "wx1234:" gives 6, while "1a:" and text without a colon give 0.
    if (text.empty() || !isAlpha(text.front())) {
        return 0;
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':') {
            return i;
        }
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') {
            return 0;
        }
    }
    return 0;
}

}  // namespace

bool Url::isValid(std::string_view text) {
    if (schemeLength(text) == 0) {
        return false;
    }
    int fragmentMarks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text: "%4" at the very end fails before text[i + 2]
            // is read.
            if (i + 2 >= text.size() || Hex::pairValue(text[i + 1], text[i + 2]) < 0) {
                return false;
            }
            // Skips the two digits; the loop's own step passes the "%".
            i += 2;
            continue;
        }
        if (c == '#' && ++fragmentMarks > 1) {
            return false;
        }
        if (!isUnreserved(c) && !isReserved(c)) {
            return false;
        }
    }
    return true;
}

std::string Url::scheme(std::string_view text) {
    return std::string(text.substr(0, schemeLength(text)));
}

std::string Url::host(std::string_view text) {
    const std::size_t length = schemeLength(text);
    if (length == 0 || text.substr(length, 3) != "://") {
        return std::string();
    }
    std::string_view authority = text.substr(length + 3);
    // The authority ends at the first "/", "?" or "#"; with none of them, npos makes substr keep
    // everything. From "u@h:80/p" this leaves "u@h:80", the next step "h:80", and the last line
    // "h".
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // Searches from the end, so an "@" within the user information does not cut it short.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // A bracketed host contains colons itself, so it is taken up to "]" before any port is looked
    // for: "[a:b]:80" gives "a:b". Without the closing bracket there is no host.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string() : std::string(authority.substr(1, close - 1));
    }
    return std::string(authority.substr(0, authority.find(':')));
}

std::string Url::percentEncode(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        if (isUnreserved(c)) {
            encoded += c;
        } else {
            encoded += '%';
            // The cast keeps bytes from 0x80 up from turning negative where char is signed.
            // Multi-byte characters are encoded byte by byte, and a space becomes "%20".
            Hex::appendByte(encoded, static_cast<unsigned char>(c), Hex::Letters::Upper);
        }
    }
    return encoded;
}

// Decodes once, from left to right, so "%2541" gives "%41" and not "A". A "+" stays a plus sign.
std::optional<std::string> Url::percentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int byte = Hex::pairValue(text[i + 1], text[i + 2]);
        if (byte < 0) {
            return std::nullopt;
        }
        decoded += static_cast<char>(byte);
        i += 2;
    }
    return decoded;
}

}  // namespace foundation
