#pragma once

#include <curl/curl.h>

#include <string>

#include "runtime/foundation/HttpClient.h"

namespace foundation {

// Sets up a libcurl handle for the request as both HTTP clients send it: http and https only,
// no redirects followed, certificates checked, the time-out (0: none), the method with the body
// (which must outlive the transfer) and the request's headers. Answers the header list, which
// the caller frees after the transfer.
curl_slist* applyHttpTransferOptions(CURL* easy, const HttpClientRequest& request, const std::string& body,
                                     long timeoutMs);

}  // namespace foundation
