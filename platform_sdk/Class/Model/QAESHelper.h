#pragma once

#include <optional>
#include <string>
#include <string_view>

// AES-128-CBC as the platform API and the saved accounts use it: zero filling instead of the
// library's padding, lowercase hex on the wire.
class QAESHelper {
public:
    // Hex cipher text of the text filled with 1 to 16 zero bytes; nothing when the cipher fails.
    static std::optional<std::string> AES128Encrypt(std::string_view text, std::string_view key,
                                                    std::string_view iv);
    // The plain text with every NUL removed; "" when the bytes are not UTF-8; nothing when the
    // cipher fails (a length that is not whole blocks).
    static std::optional<std::string> AES128Decrypt(std::string_view hex, std::string_view key,
                                                    std::string_view iv);

    static std::string hexStringFromData(std::string_view bytes);
    // Each pair read as one hex number as far as its hex digits go; a trailing odd character is
    // ignored.
    static std::string stringToHexData(std::string_view hex);
};
