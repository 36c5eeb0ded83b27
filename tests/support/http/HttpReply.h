#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// What a test handler answers. Content-Length is added from the body unless the headers
// already carry one; a reply closes its connection unless it keeps it.
struct HttpReply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // When set, only this many body bytes are written before the connection closes, while
    // Content-Length still announces the whole body: the peer sees a truncated transfer.
    std::optional<std::size_t> bodyBytesSent;
    // The connection stays open after this reply and serves the client's next request on it.
    bool keepConnection = false;
    // Nothing is written: the connection closes right after the request was read, as a server
    // does that drops a kept-alive connection just as the client reuses it.
    bool dropConnection = false;
    // The body is written again and again without end, with no Content-Length unless the
    // headers give one, until the peer goes away or the server stops: a server gone astray.
    // An empty body streams a filler byte.
    bool endlessBody = false;

    static HttpReply redirect(std::string location, int status = 302);
};

}  // namespace testsupport
