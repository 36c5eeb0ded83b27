#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/foundation/HttpClient.h"

namespace foundation {

// Sets up a libcurl handle for the request as both HTTP clients send it: http and https only,
// no redirects followed, certificates checked, the time-out (0: none), the method with the body
// (which must outlive the transfer) and the request's headers. Answers the header list, which
// the caller frees after the transfer. The reply body is the caller's: collectReplyBody.
curl_slist* applyHttpTransferOptions(CURL* easy, const HttpClientRequest& request, const std::string& body,
                                     long timeoutMs);

// libcurl sends a request again, unasked, when the kept-alive connection it reused closes
// before any reply byte; the server may have read and acted on the first copy. A request whose
// method is not idempotent (a registration, a payment order, an upload) therefore goes out on a
// connection of its own that is not kept afterwards, where such a close is a failure its
// caller hears of; GET and HEAD keep reusing connections.
void sendOnlyIdempotentRequestsOnReusedConnections(CURL* easy, std::string_view method);

// A reply whose Content-Length is above maxBytes fails before its first body byte
// (CURLE_FILESIZE_EXCEEDED). A body without a length is the write function's to stop.
void refuseDeclaredLengthAbove(CURL* easy, std::size_t maxBytes);

// How much of a reply body a transfer has taken, against the most it may take. Every write
// function of a transfer asks it first, and gives libcurl fewer bytes than offered once the body
// would pass the limit: libcurl then aborts the transfer with a write error.
struct ReplyLimit {
    explicit ReplyLimit(std::size_t maxBytes) : maxBytes(maxBytes) {}

    // Counts the bytes in; false, once and for good, when they would pass the limit.
    bool admit(std::size_t bytes);
    // Whether a transfer that ended with `code` was stopped by this limit, by the declared length
    // or by the body itself.
    bool ended(CURLcode code) const;
    // The error text of a failed transfer: the limit the reply passed, or libcurl's own words.
    std::string errorText(CURLcode code) const;

    std::size_t maxBytes;
    std::size_t taken = 0;
    bool passed = false;
};

// A reply body kept in memory, up to its limit.
struct LimitedReplyBody {
    explicit LimitedReplyBody(std::size_t maxBytes) : limit(maxBytes) {}

    std::string bytes;
    ReplyLimit limit;

    static std::size_t append(char* data, std::size_t size, std::size_t count, void* self);
};

// Collects the transfer's body into `body` (which must outlive the transfer), and refuses a
// declared length above its limit.
void collectReplyBody(CURL* easy, LimitedReplyBody& body);

}  // namespace foundation
