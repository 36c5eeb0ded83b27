#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// What a test handler answers. Content-Length is added from the body unless the headers
// already carry one; every reply closes its connection.
struct HttpReply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // When set, only this many body bytes are written before the connection closes, while
    // Content-Length still announces the whole body: the peer sees a truncated transfer.
    std::optional<std::size_t> bodyBytesSent;

    static HttpReply redirect(std::string location, int status = 302);
};

}  // namespace testsupport
