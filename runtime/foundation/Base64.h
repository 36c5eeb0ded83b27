#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Standard base64 (RFC 4648, with padding), as NSData's base64 methods write and read it.
class Base64 {
public:
    static std::string encode(std::string_view bytes);
    // Spaces and line breaks are skipped, as in property-list data; any other foreign character
    // or a bad length gives nothing.
    static std::optional<std::string> decode(std::string_view text);
};

}  // namespace foundation
