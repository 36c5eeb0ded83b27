/*
 * Turns the bytes arriving on one socket into HttpRequest values and writes HttpReply values back.
 * Received bytes gather in buffer_, and parsing works with positions in it: readRequest finds the
 * end of the head, works out where the body ends and erases just that much, so bytes of a
 * following request wait there for the next call. A closed peer, a socket error and a malformed
 * request all come out as the same empty result. Replies leave through writeAll, or through
 * writeEndlessly, which polls so that it notices the shared stop flag.
 */
#include "tests/support/http/HttpConnection.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>

#include "runtime/foundation/Hex.h"
#include "tests/support/http/MultipartBody.h"
#include "tests/support/http/Trimmed.h"

namespace testsupport {

namespace {

// Bounds that keep a confused peer from filling the test's memory.
constexpr std::size_t kMaxHeadBytes = 64 * 1024;
// 67,108,864 bytes. A Content-Length above this fails the request before any body byte is waited
// for.
constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024;

std::string lowerCased(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Percent-decoding only: "+" stays "+", as the avatar server reads its raw query.
std::string percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" counts only with two characters after it and a valid pair; otherwise it is copied
        // as it stands, so "a%2" stays "a%2". In "x%26y" the pair gives "&", and i skips the two
        // digits.
        const int byte =
            text[i] == '%' && i + 2 < text.size() ? foundation::Hex::pairValue(text[i + 1], text[i + 2]) : -1;
        if (byte >= 0) {
            decoded += static_cast<char>(byte);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// Splits before decoding, so an encoded "%26" or "%3D" inside a value cannot act as a separator.
// "data=a+b/c==&flag" gives ("data", "a+b/c==") and ("flag", ""); the empty item in "a&&b" is
// skipped.
std::vector<std::pair<std::string, std::string>> splitQuery(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> parameters;
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) {
            end = query.size();
        }
        std::string_view item = query.substr(start, end - start);
        if (!item.empty()) {
            std::size_t equals = item.find('=');
            if (equals == std::string_view::npos) {
                parameters.emplace_back(percentDecoded(item), "");
            } else {
                parameters.emplace_back(percentDecoded(item.substr(0, equals)),
                                        percentDecoded(item.substr(equals + 1)));
            }
        }
        // After the last item this is one past the size, which ends the loop.
        start = end + 1;
    }
    return parameters;
}

// A status without a case still gets a well-formed status line, such as "HTTP/1.1 418 Status".
const char* reasonPhrase(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 413:
            return "Payload Too Large";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

}  // namespace

// Appends what one recv delivers, at most 16 KiB, and waits when nothing is there yet. The append
// may move the storage of buffer_, so a string_view into it must not be used after a call.
bool HttpConnection::readMore() {
    char chunk[16 * 1024];
    for (;;) {
        ssize_t received = ::recv(socket_, chunk, sizeof chunk, 0);
        if (received > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(received));
            return true;
        }
        if (received < 0 && errno == EINTR) {
            continue;
        }
        return false;
    }
}

// Each round searches again from `from`, so a marker split between two reads is still found.
// `from` must not lie beyond the buffered bytes, or the unsigned subtraction below would wrap; the
// callers pass 0 or a position whose bytes have already been read.
std::optional<std::size_t> HttpConnection::readUntil(const std::string& marker, std::size_t from) {
    for (;;) {
        std::size_t found = buffer_.find(marker, from);
        if (found != std::string::npos) {
            return found;
        }
        if (buffer_.size() - from > kMaxHeadBytes || !readMore()) {
            return std::nullopt;
        }
    }
}

// The count is the total size of buffer_, measured from its start and not from the body, so
// callers add the position where their data begins. More than that may arrive.
bool HttpConnection::readAtLeast(std::size_t byteCount) {
    while (buffer_.size() < byteCount) {
        if (!readMore()) {
            return false;
        }
    }
    return true;
}

// For "b\r\nhello world\r\n0\r\n\r\n" at position 0, the size line gives 11 and the data starts at
// 3. Bytes up to 16 are awaited, 11 are copied and the position becomes 16. The "0" line moves it
// to 19, where the empty line ends the body at 21.
std::optional<std::string> HttpConnection::readChunkedBody(std::size_t& position) {
    std::string body;
    for (;;) {
        std::optional<std::size_t> lineEnd = readUntil("\r\n", position);
        if (!lineEnd) {
            return std::nullopt;
        }
        std::string_view sizeText = std::string_view(buffer_).substr(position, *lineEnd - position);
        // Cuts off a chunk extension: "b;name=x" leaves "b". Without a semicolon, find gives npos
        // and the whole text stays.
        sizeText = sizeText.substr(0, sizeText.find(';'));
        std::size_t chunkSize = 0;
        auto [end, error] =
            std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), chunkSize, 16);
        if (error != std::errc() || end == sizeText.data() || body.size() + chunkSize > kMaxBodyBytes) {
            return std::nullopt;
        }
        position = *lineEnd + 2;
        if (chunkSize == 0) {
            // Trailer lines, then the empty line that ends the body.
            for (;;) {
                std::optional<std::size_t> trailerEnd = readUntil("\r\n", position);
                if (!trailerEnd) {
                    return std::nullopt;
                }
                // A line end found right at the position means the line is empty.
                bool last = *trailerEnd == position;
                position = *trailerEnd + 2;
                if (last) {
                    return body;
                }
            }
        }
        // The 2 stands for the line end that follows the chunk's data.
        if (!readAtLeast(position + chunkSize + 2)) {
            return std::nullopt;
        }
        body.append(buffer_, position, chunkSize);
        position += chunkSize + 2;
    }
}

// Bytes leave buffer_ only on success. After an empty result the caller has to give the connection
// up, since another call would start on the same bytes.
std::optional<HttpRequest> HttpConnection::readRequest() {
    std::optional<std::size_t> headEnd = readUntil("\r\n\r\n", 0);
    if (!headEnd) {
        return std::nullopt;
    }
    HttpRequest request;
    // A view into buffer_, so the head must be fully copied into the request before the body is
    // read.
    std::string_view head = std::string_view(buffer_).substr(0, *headEnd);
    std::size_t lineEnd = head.find("\r\n");
    std::string_view requestLine = head.substr(0, lineEnd);
    std::size_t firstSpace = requestLine.find(' ');
    std::size_t lastSpace = requestLine.rfind(' ');
    // The request line needs two separate spaces. Taking the first and the last keeps a target
    // that itself contains spaces in one piece.
    if (firstSpace == std::string_view::npos || lastSpace == firstSpace) {
        return std::nullopt;
    }
    request.method = std::string(requestLine.substr(0, firstSpace));
    request.target = std::string(requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1));
    std::size_t question = request.target.find('?');
    request.path = request.target.substr(0, question);
    if (question != std::string::npos) {
        request.query = request.target.substr(question + 1);
    }
    request.queryParameters = splitQuery(request.query);

    head = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
    while (!head.empty()) {
        lineEnd = head.find("\r\n");
        std::string_view line = head.substr(0, lineEnd);
        request.rawHeaderLines.emplace_back(line);
        std::size_t colon = line.find(':');
        // A line without a colon stays visible in rawHeaderLines but yields no header.
        if (colon != std::string_view::npos) {
            request.headers.emplace_back(std::string(trimmed(line.substr(0, colon))),
                                         std::string(trimmed(line.substr(colon + 1))));
        }
        head = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
    }

    std::size_t bodyStart = *headEnd + 4;
    std::size_t requestEnd = bodyStart;
    // The client may hold its body back until this interim reply arrives, so it must go out before
    // the body is waited for.
    if (lowerCased(request.header("Expect").value_or("")) == "100-continue") {
        static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        if (!writeAll(kContinue, sizeof kContinue - 1)) {
            return std::nullopt;
        }
    }
    // Chunked coding is looked at first and wins over a Content-Length sent along with it.
    if (lowerCased(request.header("Transfer-Encoding").value_or("")).find("chunked") != std::string::npos) {
        std::optional<std::string> body = readChunkedBody(requestEnd);
        if (!body) {
            return std::nullopt;
        }
        request.body = std::move(*body);
    } else if (std::optional<std::string> length = request.header("Content-Length")) {
        std::size_t byteCount = 0;
        auto [end, error] = std::from_chars(length->data(), length->data() + length->size(), byteCount);
        // The number must fill the whole value: "11" passes, while "11x" leaves `end` short of the
        // end and fails the request.
        if (error != std::errc() || end != length->data() + length->size() || byteCount > kMaxBodyBytes ||
            !readAtLeast(bodyStart + byteCount)) {
            return std::nullopt;
        }
        request.body = buffer_.substr(bodyStart, byteCount);
        requestEnd = bodyStart + byteCount;
    }
    // Neither header: a request has no body (a POST of the avatar protocol often does not).

    std::string boundary = MultipartBody::boundaryOf(request.header("Content-Type").value_or(""));
    if (!boundary.empty()) {
        request.parts = MultipartBody::parse(request.body, boundary);
    }
    // What follows belongs to the next request on a kept connection.
    buffer_.erase(0, requestEnd);
    return request;
}

bool HttpConnection::writeReply(const HttpReply& reply, bool headRequest) {
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    bool hasLength = false;
    for (const auto& [name, value] : reply.headers) {
        hasLength = hasLength || lowerCased(name) == "content-length";
        head += name + ": " + value + "\r\n";
    }
    // The whole body is announced even when less is sent: with "0123456789" and bodyBytesSent 4
    // the header says 10 and four bytes follow. A HEAD reply also carries the length its body
    // would have.
    if (!hasLength && !reply.endlessBody) {
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    }
    head += reply.keepConnection ? "\r\n" : "Connection: close\r\n\r\n";
    if (!writeAll(head.data(), head.size())) {
        return false;
    }
    if (headRequest) {
        return true;
    }
    if (reply.endlessBody) {
        // The body over and over, a good many bytes a write.
        std::string repeated = reply.body.empty() ? "x" : reply.body;
        while (repeated.size() < 64 * 1024) {
            repeated += repeated;
        }
        // The result is false in every case, so the caller closes the connection even if the reply
        // asked to keep it.
        return writeEndlessly(repeated);
    }
    // The minimum keeps a bodyBytesSent larger than the body from reading past its end.
    std::size_t bodyBytes = std::min(reply.body.size(), reply.bodyBytesSent.value_or(reply.body.size()));
    return writeAll(reply.body.data(), bodyBytes);
}

// The body must not be empty, as the offset is taken modulo its size.
bool HttpConnection::writeEndlessly(const std::string& body) {
    std::size_t offset = 0;
    while (!stopStreaming_) {
        // A peer that stopped reading must not keep the server from stopping: room to write is
        // waited for a little at a time.
        pollfd watched{socket_, POLLOUT, 0};
        const int ready = ::poll(&watched, 1, 50);
        if (ready < 0 && errno != EINTR) {
            return false;
        }
        // A time-out or an interrupted wait goes back to the loop condition, so a stop is noticed
        // within about 50 ms even when the peer reads nothing.
        if (ready <= 0) {
            continue;
        }
        if ((watched.revents & (POLLERR | POLLHUP)) != 0) {
            return false;
        }
        // MSG_DONTWAIT keeps the send from blocking past a stop, and MSG_NOSIGNAL turns a vanished
        // peer into an error instead of a SIGPIPE that would end the process.
        ssize_t sent =
            ::send(socket_, body.data() + offset, body.size() - offset, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        // A partial send resumes where it ended; reaching the end of the text wraps to 0.
        offset = (offset + static_cast<std::size_t>(sent)) % body.size();
    }
    return false;
}

// One send may take only part of the data, so the pointer and the remaining size advance until
// nothing is left. A size of 0 succeeds without touching the socket.
bool HttpConnection::writeAll(const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t sent = ::send(socket_, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace testsupport
