#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

// What the payment libraries read from the URL a payment application returns with: the query
// after "?" (up to any "#"), its "name=value" pairs joined by "&".
class ReturnUrlQuery {
public:
    // The first value under the name, percent-decoded; nothing when the name is absent or its
    // value's escapes are broken.
    static std::optional<std::string> parameter(std::string_view url, std::string_view name);
    // The whole query, percent-decoded; nothing without one.
    static std::optional<std::string> decodedQuery(std::string_view url);
};

}  // namespace services
