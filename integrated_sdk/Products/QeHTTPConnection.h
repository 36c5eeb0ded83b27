#pragma once

#include <memory>
#include <optional>
#include <string>

#include "integrated_sdk/Products/QeHTTPConnectionDelegate.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Value.h"

// The layer's HTTP wrapper. Every URL is escaped once more as a whole before it is sent. The
// HTTP status is not looked at: any reply with a body is a finished connection, unless the body
// passes the API replies' limit (HttpReplyLimits), which fails it. A running connection keeps
// itself alive until it has told its delegate.
class QeHTTPConnection : public std::enable_shared_from_this<QeHTTPConnection> {
public:
    static constexpr int failedCode = -1;
    static constexpr int emptyBodyCode = -2;

    static std::shared_ptr<QeHTTPConnection> defaultHTTPConnection();
    ~QeHTTPConnection();

    // Blocks until the reply; the body, or nothing on any failure. Bounded by the time-out given,
    // and cut short (a failure) by a stop of the run.
    static std::optional<std::string> sendSyncRequest(const std::string& url, const std::string& method,
                                                      const std::string& httpBody, double timeoutSeconds);
    // The delegate is not retained. A URL that cannot be made fails at once, inside this call.
    void sendAsyncRequest(const std::string& url, const std::string& method, const std::string& httpBody,
                          const foundation::Value& userInfo, QeHTTPConnectionDelegate* delegate);
    // Nothing is delivered after a cancel.
    void cancel();

    void setDelegate(QeHTTPConnectionDelegate* delegate) { delegate_ = delegate; }
    void setUserInfo(foundation::Value userInfo) { userInfo_ = std::move(userInfo); }
    const foundation::Value& userInfo() const { return userInfo_; }
    // Values of 0 or less are ignored.
    void setDefaultTimeout(double seconds);
    double defaultTimeout() const { return defaultTimeout_; }

    // The URL as the wrapper sends it: escaped once more as a whole; nothing when it still is
    // not a URL.
    static std::optional<std::string> wireUrl(const std::string& url);

private:
    QeHTTPConnection() = default;
    void finish(const foundation::HttpClientResponse& response);
    void fail(int code);
    void stopTimer();

    QeHTTPConnectionDelegate* delegate_ = nullptr;
    foundation::Value userInfo_;
    double defaultTimeout_ = 30.0;
    std::optional<foundation::HttpRequestId> request_;
    std::optional<foundation::TimerId> timer_;
};
