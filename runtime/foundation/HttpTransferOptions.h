#pragma once

#include <curl/curl.h>

#include <string>
#include <string_view>

#include "runtime/foundation/HttpClient.h"

namespace foundation {

// Sets up a libcurl handle for the request as both HTTP clients send it: http and https only,
// no redirects followed, certificates checked, the time-out (0: none), the method with the body
// (which must outlive the transfer) and the request's headers. Answers the header list, which
// the caller frees after the transfer.
curl_slist* applyHttpTransferOptions(CURL* easy, const HttpClientRequest& request, const std::string& body,
                                     long timeoutMs);

// libcurl sends a request again, unasked, when the kept-alive connection it reused closes
// before any reply byte; the server may have read and acted on the first copy. A request whose
// method is not idempotent (a registration, a payment order, an upload) therefore goes out on a
// connection of its own that is not kept afterwards, where such a close is a failure its
// caller hears of; GET and HEAD keep reusing connections.
void sendOnlyIdempotentRequestsOnReusedConnections(CURL* easy, std::string_view method);

}  // namespace foundation
