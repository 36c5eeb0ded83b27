#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// One part of a multipart/form-data body, as a browser or libcurl's mime API sends it.
struct MultipartPart {
    std::string name;
    std::string filename;  // empty when the part carries no file
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string content;
};

// A request exactly as it reached the loopback server. The query is kept raw: the avatar
// server's "data" parameter carries "+", "/" and "=" literally, so no form decoding happens.
struct HttpRequest {
    std::string method;
    std::string target;  // path and query as sent on the request line
    std::string path;    // target up to the first "?"
    std::string query;   // target after the first "?", raw
    // The query split at "&" and each item at its first "="; names and values percent-decoded,
    // "+" left as it is.
    std::vector<std::pair<std::string, std::string>> queryParameters;
    std::vector<std::string> rawHeaderLines;  // as sent, without the line ends
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::vector<MultipartPart> parts;  // filled when the body is multipart/form-data
    // Which accepted connection carried it, counted from 1: requests on a reused connection
    // share the number.
    std::size_t connection = 0;

    // First header of that name, compared without case.
    std::optional<std::string> header(std::string_view name) const;
    // First query parameter of that (decoded) name.
    std::optional<std::string> queryValue(std::string_view name) const;
    const MultipartPart* part(std::string_view name) const;
};

}  // namespace testsupport
