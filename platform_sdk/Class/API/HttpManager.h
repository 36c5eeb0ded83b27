#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform_sdk/Class/API/HttpDelegate.h"
#include "platform_sdk/Class/API/HttpRequestIdentifier.h"
#include "platform_sdk/Class/Model/QNullableText.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/Value.h"

// The publishing platform's API client. Encrypted requests carry one value under the session
// cipher and answer through HttpDelegate; configuration-URL requests and statistics reports
// answer through a completion block. Every request is a POST with an empty body and all
// parameters in the query. Main thread.
class HttpManager {
public:
    using Completion = std::function<void(const foundation::HttpClientResponse&)>;

    static HttpManager& getInstance();

    // Sends the value of a request type (0-22, not the reports 14 and 15). Nothing when the type
    // is unknown or the value could not be encrypted; nothing is sent then.
    std::shared_ptr<HttpRequestIdentifier> requestWithParaValue(
        const QNullableText& value, std::weak_ptr<HttpDelegate> delegate, int type,
        const QNullableText& identifier = std::nullopt);

    // Type 9 or 23-29: the URL the init reply gave (9: the API's question page) with the
    // parameters appended as "&key=value". A URL the reply did not give is requested as "",
    // after the line "地址为空", and so fails. Answers the transfer's identifier, which
    // cancelRequestForRequestIdentifier takes: a cancelled request's completion never runs. The
    // identifier lives while the request is registered, so a sender may keep it weakly.
    static std::shared_ptr<HttpRequestIdentifier> sendRequestWithType(int type,
                                                                      const foundation::Dictionary& params,
                                                                      Completion completion);
    // Types 14 (basic log) and 15 (login window log).
    static void sendASynchronousSDKReportWithDictionary(const foundation::Dictionary& params, int type,
                                                        const QNullableText& identifier,
                                                        Completion completion);
    // A report reached the server only when it answered 2xx.
    static bool reportWasDelivered(const foundation::HttpClientResponse& response);

    void cancelAllRequests();
    void cancelRequestsForHttpDelegate(const HttpDelegate* delegate);
    void cancelRequestForRequestIdentifier(const HttpRequestIdentifier& identifier);
    void cancelRequestForUuid(const std::string& uuid);
    std::size_t registeredRequestCount() const;

    // "CM", "CU", "CT" or "OTHER" for the carrier code.
    static std::string carrierCodeStr();

    // The time-out of encrypted requests (5.0 s; tests shorten it).
    void setRequestTimeoutForTesting(double seconds) { requestTimeout_ = seconds; }

    static constexpr const char* sdkVersion = "3.5";
    static constexpr const char* genericFailureMessage = "网络连接失败，请稍后再试";
    static constexpr const char* offlineMessage = "无网络连接，请先连接网络";
    // The text of a reply that is not JSON, as the JSON reader of the device words it.
    static constexpr const char* jsonParseErrorMessage =
        "The data couldn't be read because it isn't in the correct format.";

private:
    struct Registration {
        foundation::HttpRequestId transfer = 0;
        std::shared_ptr<HttpRequestIdentifier> identifier;
        const void* delegate = nullptr;
    };

    HttpManager() = default;
    std::shared_ptr<HttpRequestIdentifier> startWithRequest(foundation::HttpClientRequest request, int type,
                                                            std::weak_ptr<HttpDelegate> delegate,
                                                            const QNullableText& identifier);
    void handleReply(const std::shared_ptr<HttpRequestIdentifier>& identifier,
                     const foundation::HttpClientResponse& response);
    std::shared_ptr<HttpRequestIdentifier> startWithCompletion(foundation::HttpClientRequest request,
                                                               int type, Completion completion);
    void deliverFailure(const std::shared_ptr<HttpRequestIdentifier>& identifier, const std::string& message);
    // Takes the request out of both registries; false when it was not registered (cancelled).
    bool removeRequestWithRequestIdentifier(const HttpRequestIdentifier& identifier);
    void cancelUuids(const std::set<std::string>& uuids);

    mutable std::mutex mutex_;
    std::map<std::string, Registration> requests_;
    std::map<const void*, std::set<std::string>> delegateRequests_;
    double requestTimeout_ = 5.0;
};
