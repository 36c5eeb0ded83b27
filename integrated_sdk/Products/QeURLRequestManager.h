#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/Value.h"

// The signed requests to the platform API: the order, the pass check (notice), the payment
// way and the statistics. Every request carries key and sign (QeRequestSignature); its
// parameters go in the peer's fixed order. Main thread.
class QeURLRequestManager {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    using AnnouncementCompletion = std::function<void(const foundation::HttpClientResponse&)>;
    using PayTypeCompletion = std::function<void(bool platformPays)>;

    // make_order, blocking until its reply or the order time-out. The order id, or nothing with
    // the error text ("" when the server gave none).
    std::optional<std::string> requestOrderIdForqelWithErrorMessage(std::string& errorMessage);
    // The role statistics: keys "ac", "roleId", "roleName", "roleLevel", "serverId",
    // "serverName", "vipLevel", "balance".
    void requestCountGameLoginWithDictionary(const foundation::Value& role);
    // The SDK statistics "active" or "user_login".
    void requestInSDKCountGameLoginWithType(const std::string& type);
    // The pass check: the login dictionary's "data" goes along; the completion runs on the main
    // loop, whatever the status.
    static void requestGameAnnouncementWithDictionary(const foundation::Value& loginInfo,
                                                      AnnouncementCompletion completion);
    static void requestPayTypeWithCompletionHandler(PayTypeCompletion completion);

    // The order's user: the current id, or the current name when there is no id.
    static std::string userIdForOrderId();
    // Yuan to fen, rounded to the nearest fen; nothing for amounts that are not finite, negative
    // or beyond what an order can carry.
    static std::optional<long long> fenFromYuan(float yuan);
    // "B?name=value&..." as the peer expects it.
    static std::string makeUrl(const std::string& base, const Parameters& parameters);
    // The URL without the advertising ids, key and sign, for the log.
    static std::string loggableUrl(const std::string& url);
    // "fromId" of the bundle's "QelChannel.plist", or "0".
    static std::string channelFromId();
};
