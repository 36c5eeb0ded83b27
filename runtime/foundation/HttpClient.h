#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/foundation/HttpReplyLimits.h"

namespace foundation {

using HttpRequestId = std::uint64_t;

// What a request sends: ASIHTTPRequest's and NSURLRequest's settings that the system uses.
struct HttpClientRequest {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // NSURLRequest's default time-out.
    double timeoutSeconds = 60.0;
    // A body past this fails the transfer.
    std::size_t maxReplyBytes = HttpReplyLimits::apiReply;
};

// What came back. A reply with any status is a reply; only a transfer that did not complete
// (refused, timed out, dropped, its body past the request's limit) carries an error text, and
// then no body.
struct HttpClientResponse {
    int statusCode = 0;
    std::string body;
    std::string error;

    bool failed() const { return !error.empty(); }
};

// The device's asynchronous HTTP: every transfer runs on one worker thread over a libcurl multi
// handle, and its completion runs on the main run loop, as ASIHTTPRequest's and
// NSURLConnection's delegate calls do. Redirects are not followed (a POST must not be replayed
// elsewhere) and certificates and host names are verified for https.
class HttpClient {
public:
    using Completion = std::function<void(const HttpClientResponse&)>;

    static HttpClient& shared();

    // Main thread. Returns the request's id; the completion runs later on the main loop, once,
    // unless the request is cancelled first.
    HttpRequestId start(HttpClientRequest request, Completion completion);
    // Main thread. After cancel returns nothing of the request is ever delivered, even when its
    // reply is already waiting on the run loop.
    void cancel(HttpRequestId id);
    void cancelAll();
    // Requests started and neither delivered nor cancelled.
    std::size_t pendingCount() const;

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    class Worker;

    HttpClient();
    void deliver(HttpRequestId id, const HttpClientResponse& response);

    std::unique_ptr<Worker> worker_;
    std::map<HttpRequestId, Completion> pending_;  // main thread only
    HttpRequestId nextId_ = 1;
};

}  // namespace foundation
