#pragma once

#include <string>
#include <string_view>

// How the platform's URLs are written.
class QUrlText {
public:
    // stringByAddingPercentEscapesUsingEncoding: of a whole URL text: letters, digits and
    // "-._~!$&'()*+,;=:@/?" stay, every other byte (space, quotes, braces, "|", "%", non-ASCII)
    // becomes %XX.
    static std::string escapeUrl(std::string_view url);
    // A key or value inside a query: only letters, digits and "-._~" stay, so a value can't add
    // or change parameters. Hex, alphanumerics and "-1" come out as they went in.
    static std::string queryComponent(std::string_view text);
    // The URL with the values of the parameters that carry the player's secrets (u, p, k, idfa)
    // written as "***", for the log.
    static std::string redactedForLog(std::string_view url);
};
