/*
 * Cuts the query out of a URL and percent-decodes either one value or the whole text. Single
 * values are split from the raw text before decoding, so an escaped "&" or "=" inside a value does
 * not break the pair.
 */
#include "runtime/services/ReturnUrlQuery.h"

#include "runtime/foundation/Url.h"

namespace services {

namespace {

// The view points into the caller's text and must not outlive it. A URL ending in "?" has an empty
// query, which differs from having none.
std::optional<std::string_view> rawQuery(std::string_view url) {
    const std::size_t question = url.find('?');
    if (question == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view query = url.substr(question + 1);
    if (const std::size_t fragment = query.find('#'); fragment != std::string_view::npos) {
        query = query.substr(0, fragment);
    }
    return query;
}

}  // namespace

std::optional<std::string> ReturnUrlQuery::parameter(std::string_view url, std::string_view name) {
    std::optional<std::string_view> query = rawQuery(url);
    while (query && !query->empty()) {
        const std::size_t ampersand = query->find('&');
        const std::string_view pair = query->substr(0, ampersand);
        const std::size_t equals = pair.find('=');
        // Names are compared undecoded. Only the first "=" splits, so in "a=1&b=x=y" the name "b"
        // gives "x=y"; a name without "=" gives an empty value.
        if (pair.substr(0, equals) == name) {
            return foundation::Url::percentDecode(equals == std::string_view::npos ? std::string_view()
                                                                                   : pair.substr(equals + 1));
        }
        if (ampersand == std::string_view::npos) {
            break;
        }
        query = query->substr(ampersand + 1);
    }
    return std::nullopt;
}

std::optional<std::string> ReturnUrlQuery::decodedQuery(std::string_view url) {
    const std::optional<std::string_view> query = rawQuery(url);
    return query ? foundation::Url::percentDecode(*query) : std::nullopt;
}

}  // namespace services
