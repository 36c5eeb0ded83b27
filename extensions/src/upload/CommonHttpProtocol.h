#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "extensions/src/upload/CommonHttpSettings.h"

// The text forms of the avatar and voice server protocol, apart from the transfers.
class CommonHttpProtocol {
public:
    // The avatar query's "data" value: the query text in standard base64, then scrambled.
    static std::string dataParameter(std::string_view queryText, const CommonHttpSettings& settings);
    // Replaces each letter by its entry in the substitution tables; digits, "+", "/" and "="
    // pass unchanged.
    static std::string encrypt(std::string_view text, const CommonHttpSettings& settings);

    // The name the server gave in the first "file_name: " header of the reply headers (all
    // replies of the transfer, redirects included), up to the line's end. Nothing when no
    // reply carried the header.
    static std::optional<std::string> replyFileName(std::string_view headerText);
    // A name that stays inside the folder it is stored in: not empty, no "/", "\" or "..",
    // no control characters.
    static bool isSafeFileName(std::string_view name);
    // Every byte outside the URL's unreserved characters as %XX, so a name cannot change the
    // query it is put in.
    static std::string percentEncoded(std::string_view text);
};
