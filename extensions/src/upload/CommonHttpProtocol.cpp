/*
 * Turns an avatar query into the text the server expects and reads the picture's name back out of
 * the reply headers. The functions keep no state and do no I/O, so their results depend on the
 * arguments alone. Outgoing text passes through base64 and then the letter substitution; a
 * returned name is cut out first and judged for use as a file name separately.
 */
#include "extensions/src/upload/CommonHttpProtocol.h"

#include "runtime/foundation/Base64.h"
#include "runtime/foundation/Hex.h"

std::string CommonHttpProtocol::dataParameter(std::string_view queryText,
                                              const CommonHttpSettings& settings) {
    return encrypt(foundation::Base64::encode(queryText), settings);
}

std::string CommonHttpProtocol::encrypt(std::string_view text, const CommonHttpSettings& settings) {
    std::string scrambled(text);
    for (char& c : scrambled) {
        // The index runs from 0 to 25, so both tables must hold at least 26 characters: "C" takes
        // entry 2.
        if (c >= 'A' && c <= 'Z') {
            c = settings.upperCaseSubstitution[static_cast<std::size_t>(c - 'A')];
        } else if (c >= 'a' && c <= 'z') {
            c = settings.lowerCaseSubstitution[static_cast<std::size_t>(c - 'a')];
        }
    }
    return scrambled;
}

std::optional<std::string> CommonHttpProtocol::replyFileName(std::string_view headerText) {
    static constexpr std::string_view kHeader = "file_name: ";
    std::size_t start = headerText.find(kHeader);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    start += kHeader.size();
    // The peer ends its header lines with CR LF; a bare line feed must not pull the following
    // headers into the name.
    std::size_t end = headerText.find_first_of("\r\n", start);
    // "file_name: diy_7_100" followed by CR LF yields "diy_7_100"; a header without a value yields
    // an empty name, which isSafeFileName refuses.
    return std::string(
        headerText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

bool CommonHttpProtocol::isSafeFileName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) {
        return false;
    }
    // Read as unsigned, bytes from 0x80 up pass; as negative chars they would count as control
    // characters.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

std::string CommonHttpProtocol::percentEncoded(std::string_view text) {
    std::string encoded;
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            foundation::Hex::appendByte(encoded, c, foundation::Hex::Letters::Upper);
        }
    }
    return encoded;
}
