/*
 * Looks up headers, query parameters and form parts in a parsed request. Each lookup walks a list
 * in order and stops at the first match, so of repeated names the earliest wins, and a missing
 * name is told apart from an empty value.
 */
#include "tests/support/http/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace testsupport {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes go first, as std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::optional<std::string> HttpRequest::header(std::string_view name) const {
    for (const auto& [headerName, value] : headers) {
        if (equalsIgnoringCase(headerName, name)) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<std::string> HttpRequest::queryValue(std::string_view name) const {
    for (const auto& [parameterName, value] : queryParameters) {
        if (parameterName == name) {
            return value;
        }
    }
    return std::nullopt;
}

// The pointer leads into this request's own parts and must not outlive it.
const MultipartPart* HttpRequest::part(std::string_view name) const {
    for (const auto& candidate : parts) {
        if (candidate.name == name) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace testsupport
