#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "tests/support/http/HttpReply.h"
#include "tests/support/http/HttpRequest.h"

namespace testsupport {

// One accepted loopback socket, speaking just enough HTTP/1.1 for the client's transfers:
// a request line and headers, "Expect: 100-continue", a body by Content-Length or chunked
// (none when neither is sent, as for a POST without a body), and replies that close the
// connection or keep it for the next request. An endless reply body ends once `stopStreaming`
// is set.
class HttpConnection {
public:
    HttpConnection(int socket, const std::atomic<bool>& stopStreaming)
        : socket_(socket), stopStreaming_(stopStreaming) {}

    // Nothing when the peer closed or sent something that is not a request.
    std::optional<HttpRequest> readRequest();
    bool writeReply(const HttpReply& reply, bool headRequest);

private:
    bool readMore();
    // Position of marker in the buffer at or after `from`, reading until it arrives.
    std::optional<std::size_t> readUntil(const std::string& marker, std::size_t from);
    bool readAtLeast(std::size_t byteCount);
    // The body, with `from` moved past its end.
    std::optional<std::string> readChunkedBody(std::size_t& from);
    bool writeAll(const char* data, std::size_t size);
    // False once the peer is gone or the stop is given; it never ends otherwise.
    bool writeEndlessly(const std::string& body);

    int socket_;
    const std::atomic<bool>& stopStreaming_;
    std::string buffer_;
};

}  // namespace testsupport
