#include "runtime/foundation/SynchronousHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

#include "runtime/foundation/BlockingTransferStop.h"
#include "runtime/foundation/HttpTransferOptions.h"
#include "runtime/foundation/Log.h"

namespace foundation {

namespace {

bool curlReady() {
    // Reference counted by libcurl, so it sits well beside HttpClient's own set-up.
    static const bool ready = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
    // The set-up runs once, at the first call, and its result is kept: after a failure later calls
    // fail too, without another try.
    return ready;
}

}  // namespace

HttpClientResponse SynchronousHttpClient::send(const HttpClientRequest& request) {
    HttpClientResponse response;
    CURL* easy = curlReady() ? curl_easy_init() : nullptr;
    if (easy == nullptr) {
        response.error = "the HTTP library could not be set up";
        Log::line("SynchronousHttpClient: " + response.error);
        return response;
    }
    // At least a millisecond: libcurl reads 0 as "no time-out", which is the freeze to avoid.
    const long timeoutMs = std::max(1L, static_cast<long>(std::lround(request.timeoutSeconds * 1000)));
    curl_slist* headers = applyHttpTransferOptions(easy, request, request.body, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    LimitedReplyBody replyBody(request.maxReplyBytes);
    collectReplyBody(easy, replyBody);
    // The caller waits here, on the main thread as a rule: a stop of the run cuts the wait short.
    const CURLcode code = BlockingTransferStop::perform(easy);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.statusCode = static_cast<int>(status);
        response.body = std::move(replyBody.bytes);
    } else {
        response.error = replyBody.limit.errorText(code);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    return response;
}

}  // namespace foundation
