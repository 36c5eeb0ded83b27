#include "integrated_sdk/Products/QeHTTPConnection.h"

#include <curl/curl.h>

#include "integrated_sdk/Util/QeUtil.h"
#include "runtime/foundation/BlockingTransferStop.h"
#include "runtime/foundation/HttpTransferOptions.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/Url.h"

std::shared_ptr<QeHTTPConnection> QeHTTPConnection::defaultHTTPConnection() {
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<QeHTTPConnection>(new QeHTTPConnection());
}

QeHTTPConnection::~QeHTTPConnection() = default;

std::optional<std::string> QeHTTPConnection::wireUrl(const std::string& url) {
    std::string escaped = QeUtil::percentEscape(url);
    if (!foundation::Url::isValid(escaped)) {
        return std::nullopt;
    }
    return escaped;
}

std::optional<std::string> QeHTTPConnection::sendSyncRequest(const std::string& url,
                                                             const std::string& method,
                                                             const std::string& httpBody,
                                                             double timeoutSeconds) {
    const auto target = wireUrl(url);
    if (!target) {
        return std::nullopt;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return std::nullopt;
    }
    foundation::LimitedReplyBody body(foundation::HttpReplyLimits::apiReply);
    curl_easy_setopt(curl, CURLOPT_URL, target->c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    foundation::collectReplyBody(curl, body);
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, httpBody.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(httpBody.size()));
    }
    foundation::sendOnlyIdempotentRequestsOnReusedConnections(curl, method);
    // The main thread waits here: a stop of the run cuts the wait short, as a failed request.
    const CURLcode code = foundation::BlockingTransferStop::perform(curl);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        if (body.limit.ended(code)) {
            foundation::Log::line("QeHTTPConnection: the blocking request was given up: " +
                                  body.limit.errorText(code));
        }
        return std::nullopt;
    }
    return std::move(body.bytes);
}

void QeHTTPConnection::sendAsyncRequest(const std::string& url, const std::string& method,
                                        const std::string& httpBody, const foundation::Value& userInfo,
                                        QeHTTPConnectionDelegate* delegate) {
    // One object runs one request at a time: an earlier one is dropped before its delegate and
    // user info are replaced.
    cancel();
    delegate_ = delegate;
    userInfo_ = userInfo;
    const auto target = wireUrl(url);
    if (!target) {
        fail(failedCode);
        return;
    }
    foundation::HttpClientRequest request;
    request.url = *target;
    request.method = method;
    request.body = httpBody;
    // The wrapper's own timer decides; the transfer's limit only backs it up.
    request.timeoutSeconds = defaultTimeout_ + 5.0;
    // The transfer's completion holds the connection until it has run or been cancelled.
    std::shared_ptr<QeHTTPConnection> self = shared_from_this();
    // The timer holds only a weak reference, so a waiting timer does not by itself keep the
    // connection alive.
    std::weak_ptr<QeHTTPConnection> weak = self;
    request_ = foundation::HttpClient::shared().start(
        std::move(request),
        [self](const foundation::HttpClientResponse& response) { self->finish(response); });
    timer_ = foundation::RunLoop::main().postAfter(defaultTimeout_, [weak] {
        if (const auto connection = weak.lock()) {
            // This timer has already fired, so its id is dropped before cancel() would try to stop
            // it.
            connection->timer_.reset();
            // The gateway did not answer in time: the transfer is given up.
            connection->cancel();
            connection->fail(failedCode);
        }
    });
}

void QeHTTPConnection::cancel() {
    stopTimer();
    if (request_) {
        // The completion may hold the last reference to this connection.
        const auto keepAlive = shared_from_this();
        const foundation::HttpRequestId request = *request_;
        // The id is cleared before the client is called, so a nested cancel() finds nothing left
        // to do.
        request_.reset();
        foundation::HttpClient::shared().cancel(request);
    }
}

void QeHTTPConnection::setDefaultTimeout(double seconds) {
    if (seconds > 0) {
        defaultTimeout_ = seconds;
    }
}

void QeHTTPConnection::finish(const foundation::HttpClientResponse& response) {
    // Both pending marks are cleared before the delegate is told, so it can start a new request on
    // this object from inside its callback.
    request_.reset();
    stopTimer();
    if (response.failed()) {
        fail(failedCode);
    } else if (response.body.empty()) {
        fail(emptyBodyCode);
    } else {
        if (delegate_ != nullptr) {
            delegate_->didFinishConnection(*this, response.body);
        }
    }
}

void QeHTTPConnection::fail(int code) {
    if (delegate_ != nullptr) {
        delegate_->didFailConnection(*this, code);
    }
}

void QeHTTPConnection::stopTimer() {
    if (timer_) {
        foundation::RunLoop::main().cancel(*timer_);
        timer_.reset();
    }
}
