/*
 * Builds request addresses, starts transfers and routes each registered reply back to its sender.
 * A request gets an identifier and an entry in requests_; the reply must take that entry out
 * before anyone is called, so a cancelled request stays silent. Encrypted requests also appear in
 * delegateRequests_, which lets one delegate's requests be cancelled together, and their replies
 * pass through handleReply. Configuration requests share requests_ but hand the raw response to a
 * completion. Statistics reports go straight to the HTTP client and are not registered. Both maps
 * are guarded by mutex_, which is not held while delegates or completions run.
 */
#include "platform_sdk/Class/API/HttpManager.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

#include "platform_sdk/Class/API/QUrlText.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/Public/QelPlatformSettings.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Json.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIScreen.h"

namespace {

// One row of the routing table, indexed by the type number, so inserting or reordering rows
// changes what existing callers send. ct and ac choose the server call, and parameter names the
// query field that carries the encrypted value: type 2 gives "?ct=app&ac=app_detail&id=" followed
// by the cipher text. A null ct marks a number that requestWithParaValue must refuse.
struct RequestType {
    const char* ct;
    const char* ac;
    const char* parameter;
};

// The peer's request types 0-22; 14 and 15 are reports and have no encrypted form.
constexpr std::array<RequestType, 23> requestTypes = {{
    {"user", "init_login", "u"},            // 0
    {"user", "init3", "u"},                 // 1
    {"app", "app_detail", "id"},            // 2
    {"app", "app_list", ""},                // 3
    {"onlineservice", "show_service", ""},  // 4
    {"user", "changepwd", "u"},             // 5
    {"user", "sendyzm", "u"},               // 6
    {"user", "reset", "u"},                 // 7
    {"user", "reset", "u"},                 // 8
    {"onlineservice", "get_page", "u"},     // 9
    {"user", "init_register", "u"},         // 10
    {"user", "reset", "u"},                 // 11
    {"user", "sendyzm", "u"},               // 12
    {"user", "resetpwd", "u"},              // 13
    {nullptr, nullptr, nullptr},            // 14
    {nullptr, nullptr, nullptr},            // 15
    {"alipay_n", "index", "p"},             // 16
    {"tenpay", "", "p"},                    // 17
    {"chinapay", "", "p"},                  // 18
    {"pay", "shengfutong", "p"},            // 19
    {"yeepay", "", "p"},                    // 20
    {"szfpay", "", "p"},                    // 21
    {"pay", "wechat", "p"},                 // 22
}};

// Writes only while the shared debug flag is set. The caller builds the text either way, so the
// argument must be valid to compute with debugging off. Refusals in this file use Log directly and
// appear regardless of the flag.
void debugLine(const std::string& line) {
    if (QGameData::shareInstance().debug) {
        foundation::Log::line(line);
    }
}

// "code" is the number 0 or a text that is wholly the integer 0; nothing else is success.
bool isSuccessCode(const foundation::Value& code) {
    // The kinds are tried one at a time, and a value that is neither a number nor a string ends as
    // a failure.
    if (code.isInteger()) {
        return code.int64Value() == 0;
    }
    if (code.isDouble()) {
        return code.doubleValue() == 0.0;
    }
    if (!code.isString()) {
        return false;
    }
    const std::string text = code.stringValue();
    // Starts at a value other than 0, so text that fails to parse cannot pass for success.
    long long value = 1;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars accepts a minus sign but not a plus, so a leading plus is stepped over by hand.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    // The stop == end test demands that the whole text was consumed: "0" leaves value 0 at the end
    // and succeeds, "0x" stops after one character and fails, "12" parses fully but is not 0.
    // Empty text gives an error from from_chars.
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end && begin != end && value == 0;
}

// Runs before the reply has been judged, so it must cope with a missing body, text that is not
// JSON and JSON that is not a dictionary; all three give "none".
std::string replyCodeForLog(const std::optional<foundation::Value>& json) {
    if (!json || !json->isDictionary()) {
        return "none";
    }
    return (*json)["code"].stringValue();
}

// The cast drops the fraction: 1700000000.9 becomes "1700000000".
std::string timestampText() {
    return std::to_string(static_cast<long long>(foundation::Clock::current().secondsSince1970()));
}

// Width and height are rounded to whole numbers and joined with an asterisk, so bounds of 320 by
// 568 give "320*568".
std::string screenText() {
    const uikit::CGRect bounds = uikit::UIScreen::mainScreen().bounds();
    char text[64];
    std::snprintf(text, sizeof text, "%.0f*%.0f", bounds.size.width, bounds.size.height);
    return text;
}

// Appends "&key=value" with both written as query components.
void appendParameter(std::string& url, std::string_view key, std::string_view value) {
    // The pair starts with "&", so the address should already have its "?" and first parameter.
    // Values must arrive unescaped, since escaping here a second time would change what the server
    // reads.
    url += "&";
    url += QUrlText::queryComponent(key);
    url += "=";
    url += QUrlText::queryComponent(value);
}

// Sets no body, headers or time-out. Callers that need them add them to the returned request
// before starting it.
foundation::HttpClientRequest plainPost(std::string url) {
    foundation::HttpClientRequest request;
    request.url = std::move(url);
    request.method = "POST";
    return request;
}

}  // namespace

// Created on the first call and shared from then on, so all senders use the same registries.
HttpManager& HttpManager::getInstance() {
    static HttpManager manager;
    return manager;
}

// Checks the type and the API root, encrypts the value, assembles the query and passes the request
// to startWithRequest. Each refusal returns null without calling the delegate, so the caller has
// to look at the result to learn that no answer will come.
std::shared_ptr<HttpRequestIdentifier> HttpManager::requestWithParaValue(const QNullableText& value,
                                                                         std::weak_ptr<HttpDelegate> delegate,
                                                                         int type,
                                                                         const QNullableText& identifier) {
    // The range test must come first, because the last test indexes the table. Type 23 equals the
    // table size and is refused there; type 14 is in range but has a null ct.
    if (type < 0 || type >= static_cast<int>(requestTypes.size()) || requestTypes[type].ct == nullptr) {
        foundation::Log::format("HttpManager: no request type %d", type);
        return nullptr;
    }
    if (!QelPlatformSettings::current().apiRootIsSecure()) {
        foundation::Log::line("HttpManager: the API root is neither https nor loopback; nothing is sent");
        return nullptr;
    }
    const RequestType& requestType = requestTypes[type];
    QGameData& gameData = QGameData::shareInstance();
    // The reset comes before encrypt and k() is read after it, so u and k both follow the same
    // reset. Keep the three calls together, as they work on the shared game data.
    gameData.resetRand();
    const std::string deviceIdentifier = PublicKit::deviceUniqueIdentifier();
    // The device identifier is joined to the value before encryption: value "abc" with device "D1"
    // encrypts "abc|D1". The same identifier is sent again in the clear as idfa, so both must come
    // from this one read.
    const auto u = gameData.encrypt(describe(value) + "|" + deviceIdentifier);
    const auto k = gameData.k();
    if (!u || !k) {
        // Sending "(null)" in their place would only earn a confusing reply.
        foundation::Log::line("HttpManager: the request could not be encrypted and is not sent");
        return nullptr;
    }
    std::string url = QUrlText::escapeUrl(QelPlatformSettings::current().apiRootUrl) +
                      "?ct=" + QUrlText::queryComponent(requestType.ct) +
                      "&ac=" + QUrlText::queryComponent(requestType.ac);
    appendParameter(url, requestType.parameter, *u);
    appendParameter(url, "k", *k);
    appendParameter(url, "s", gameData.s);
    appendParameter(url, "sdk", "yi");
    appendParameter(url, "version", sdkVersion);
    appendParameter(url, "idfa", deviceIdentifier);
    // The address holds u, k and s, so it goes through redactedForLog before it reaches the log.
    debugLine("请求的URL---" + QUrlText::redactedForLog(url));

    foundation::HttpClientRequest request = plainPost(std::move(url));
    // This is the one path that applies requestTimeout_; configuration requests and reports keep
    // the client's own setting.
    request.timeoutSeconds = requestTimeout_;
    return startWithRequest(std::move(request), type, std::move(delegate), identifier);
}

// Adds the headers, starts the transfer and enters it in both registries. The returned identifier
// is the same object the registry holds, so the sender can cancel with it later.
std::shared_ptr<HttpRequestIdentifier> HttpManager::startWithRequest(foundation::HttpClientRequest request,
                                                                     int type,
                                                                     std::weak_ptr<HttpDelegate> delegate,
                                                                     const QNullableText& identifier) {
    request.headers.emplace_back("Content-type", "application/json");
    request.headers.emplace_back("User-Agent",
                                 QelPlatformSettings::current().userAgentDomain + "-client/iPhone");
    // The address serves only as a map key and is never dereferenced. It is null when there is no
    // delegate or it has already gone; such a request is registered but belongs to no delegate's
    // group.
    const void* delegateKey = delegate.lock().get();
    auto requestIdentifier =
        HttpRequestIdentifier::requestIdentifierWithRequestType(type, delegate, identifier);
    // The callback holds the identifier weakly, leaving the registry and the sender as its owners.
    // Once both have let go after a cancel, lock() gives null and a late reply is ignored.
    std::weak_ptr<HttpRequestIdentifier> weakIdentifier = requestIdentifier;
    const foundation::HttpRequestId transfer = foundation::HttpClient::shared().start(
        std::move(request), [this, weakIdentifier](const foundation::HttpClientResponse& response) {
            if (const auto registered = weakIdentifier.lock()) {
                handleReply(registered, response);
            }
        });
    // The transfer number exists only after start(), so the entry is made here. handleReply drops
    // a reply whose entry is not found, so the code relies on the callback running after this
    // block.
    std::lock_guard lock(mutex_);
    requests_[requestIdentifier->uuid()] = Registration{transfer, requestIdentifier, delegateKey};
    if (delegateKey != nullptr) {
        delegateRequests_[delegateKey].insert(requestIdentifier->uuid());
    }
    return requestIdentifier;
}

// Turns one response into at most one delegate call: data on success, a text for the player
// otherwise. The caller's shared pointer keeps the identifier alive after the registry entry is
// erased.
void HttpManager::handleReply(const std::shared_ptr<HttpRequestIdentifier>& identifier,
                              const foundation::HttpClientResponse& response) {
    // Taking a strong reference first keeps the delegate alive through the callback. The entry is
    // then removed before anything is delivered, so a delegate that starts or cancels requests
    // from its callback does not meet the finished one.
    const std::shared_ptr<HttpDelegate> delegate = identifier->httpDelegate();
    if (!removeRequestWithRequestIdentifier(*identifier)) {
        return;
    }
    const int type = identifier->requestType();
    // A failed transfer has no reply worth parsing, so the text depends only on whether the device
    // has a network now.
    if (response.failed()) {
        debugLine("qelplay------- requestFailed -----");
        deliverFailure(identifier, PublicKit::connectedToNetwork() ? genericFailureMessage : offlineMessage);
        return;
    }
    debugLine("qelplay------- requestFinished -----");
    // An empty body is kept apart from text that fails to parse: both leave json empty, but the
    // failure text below differs.
    const std::optional<foundation::Value> json =
        response.body.empty() ? std::nullopt : foundation::Json::parse(response.body);
    // Bodies carry sign, phone and payment keys: only their size and code are logged.
    debugLine("qelplay--返回的数据：" + std::to_string(response.body.size()) + " bytes, code " +
              replyCodeForLog(json));

    // The order of the tests matters, since json is dereferenced only once it is known to exist
    // and to be a dictionary. A 200 reply with {"code":"0"} succeeds; the same body with status
    // 500 goes on to the failure texts.
    const bool success = response.statusCode == 200 && json && json->isDictionary() &&
                         (type > 22 || isSuccessCode((*json)["code"]));
    if (success) {
        if (!delegate) {
            return;
        }
        if (type > 22) {
            delegate->httpRequestDataDidRequestWithResponseData(*identifier, *json, type,
                                                                identifier->httpIdentifier());
        } else {
            delegate->httpRequestDataDidRequestWithData(*identifier, (*json)["data"], type,
                                                        identifier->httpIdentifier());
        }
        return;
    }

    // The first matching cause decides the text: empty body, unreadable body, no network, then the
    // server's own message. A reply {"code":1,"data":{"message":"x"}} received while connected
    // shows "x"; if that message is missing, empty or not a string, the generic text is used.
    std::string message;
    if (response.body.empty()) {
        message = PublicKit::connectedToNetwork() ? genericFailureMessage : offlineMessage;
    } else if (!json) {
        message = jsonParseErrorMessage;
    } else if (!PublicKit::connectedToNetwork()) {
        message = offlineMessage;
    } else {
        const foundation::Value& text = (*json)["data"]["message"];
        message = text.isString() && !text.stringValue().empty() ? text.stringValue() : genericFailureMessage;
    }
    deliverFailure(identifier, message);
}

void HttpManager::deliverFailure(const std::shared_ptr<HttpRequestIdentifier>& identifier,
                                 const std::string& message) {
    // Looks the delegate up again through its weak reference, so a request whose delegate is gone
    // or was cleared ends without a call.
    if (const auto delegate = identifier->httpDelegate()) {
        delegate->httpRequestDidFailedWithMessage(*identifier, message, identifier->requestType(),
                                                  *identifier);
    }
}

// Finding and erasing happen under one lock, so just one caller gets true for a request. This
// decides the race between a reply and a cancel. The mutex is not recursive, so callers must not
// hold it.
bool HttpManager::removeRequestWithRequestIdentifier(const HttpRequestIdentifier& identifier) {
    std::lock_guard lock(mutex_);
    const auto found = requests_.find(identifier.uuid());
    if (found == requests_.end()) {
        return false;
    }
    // Requests without a delegate carry a null key, which startWithRequest never enters in this
    // map, so nothing is found for them. A set that becomes empty is removed, leaving only
    // delegates with requests outstanding.
    const auto delegateEntry = delegateRequests_.find(found->second.delegate);
    if (delegateEntry != delegateRequests_.end()) {
        delegateEntry->second.erase(identifier.uuid());
        if (delegateEntry->second.empty()) {
            delegateRequests_.erase(delegateEntry);
        }
    }
    requests_.erase(found);
    return true;
}

// The shared end of all the cancel methods. Entries leave both maps under the lock first, which
// already silences their replies, and the transfers are stopped afterwards. Unknown or finished
// UUIDs are skipped, so cancelling twice does nothing more.
void HttpManager::cancelUuids(const std::set<std::string>& uuids) {
    std::vector<Registration> cancelled;
    {
        std::lock_guard lock(mutex_);
        for (const std::string& uuid : uuids) {
            const auto found = requests_.find(uuid);
            if (found == requests_.end()) {
                continue;
            }
            // Copied before the erase below invalidates found; the copy also keeps the identifier
            // alive for the second loop.
            cancelled.push_back(found->second);
            const auto delegateEntry = delegateRequests_.find(found->second.delegate);
            if (delegateEntry != delegateRequests_.end()) {
                delegateEntry->second.erase(uuid);
                if (delegateEntry->second.empty()) {
                    delegateRequests_.erase(delegateEntry);
                }
            }
            requests_.erase(found);
        }
    }
    // Done outside the lock, because a callback run from cancel() would need mutex_ and would
    // block if it were still held. Clearing the delegate also detaches any identifier the sender
    // has kept.
    for (const Registration& registration : cancelled) {
        foundation::HttpClient::shared().cancel(registration.transfer);
        registration.identifier->clearHttpDelegate();
    }
}

// Takes a snapshot of the UUIDs and releases the lock, since cancelUuids locks the same mutex. A
// request that finishes in between is simply not found there. Reports are unaffected, as they have
// no entry.
void HttpManager::cancelAllRequests() {
    std::set<std::string> uuids;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [uuid, registration] : requests_) {
            uuids.insert(uuid);
        }
    }
    cancelUuids(uuids);
}

// The pointer is only compared, never followed. It must be the HttpDelegate address, as the keys
// are made from that type; in a class with several bases another base's address may differ and
// would match nothing.
void HttpManager::cancelRequestsForHttpDelegate(const HttpDelegate* delegate) {
    std::set<std::string> uuids;
    {
        std::lock_guard lock(mutex_);
        const auto found = delegateRequests_.find(delegate);
        if (found == delegateRequests_.end()) {
            return;
        }
        // A copy is needed because cancelUuids erases from this very set, and removes it from the
        // map when it is empty.
        uuids = found->second;
    }
    cancelUuids(uuids);
}

void HttpManager::cancelRequestForRequestIdentifier(const HttpRequestIdentifier& identifier) {
    cancelUuids({identifier.uuid()});
}

void HttpManager::cancelRequestForUuid(const std::string& uuid) {
    cancelUuids({uuid});
}

std::size_t HttpManager::registeredRequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

// Only the login window report sends these letters; the basic log sends the carrier code
// unchanged.
std::string HttpManager::carrierCodeStr() {
    const std::string code = PublicKit::carrierCode();
    if (code == "1") {
        return "CM";
    }
    if (code == "2") {
        return "CU";
    }
    if (code == "3") {
        return "CT";
    }
    return "OTHER";
}

// Chooses the base address by type, appends the parameters and starts a request without a
// delegate. The optional addresses come from the shared game data, so the sender needs them filled
// in before calling.
std::shared_ptr<HttpRequestIdentifier> HttpManager::sendRequestWithType(int type,
                                                                        const foundation::Dictionary& params,
                                                                        Completion completion) {
    const QGameData& gameData = QGameData::shareInstance();
    QNullableText base;
    switch (type) {
        case 9:
            base = QelPlatformSettings::current().apiRootUrl + "?ct=onlineservice&ac=question";
            break;
        case 23:
            base = gameData.bbsUrl;
            break;
        case 24:
            base = gameData.strategyUrl;
            break;
        case 25:
            base = gameData.prizePackUrl;
            break;
        case 26:
            base = gameData.claimedPrizePackUrl;
            break;
        case 27:
            base = gameData.receivePrizePackUrl;
            break;
        case 28:
            base = gameData.beginnerCardUrl;
            break;
        case 29:
            base = gameData.receiveBeginnerCardUrl;
            break;
        default:
            break;
    }
    // base is dereferenced just below and so must hold a value from here on. The request continues
    // with an empty address, so that the sender learns of the failure through its completion and
    // not from a null result.
    if (!base) {
        foundation::Log::line("地址为空");
        base = std::string();
    }
    std::string url = QUrlText::escapeUrl(*base);
    for (const auto& [key, value] : params) {
        appendParameter(url, key, value.stringValue());
    }
    debugLine("请求的URL---" + QUrlText::redactedForLog(url));
    return getInstance().startWithCompletion(plainPost(std::move(url)), type, std::move(completion));
}

// The counterpart of startWithRequest for senders with a completion. It adds no headers and does
// not judge the reply, so the completion must check for transport errors, status and body itself.
// The null delegate in the entry means it can be cancelled by identifier, by UUID or with all
// requests, but not by delegate.
std::shared_ptr<HttpRequestIdentifier> HttpManager::startWithCompletion(foundation::HttpClientRequest request,
                                                                        int type, Completion completion) {
    auto requestIdentifier = HttpRequestIdentifier::requestIdentifierWithRequestType(type, {}, std::nullopt);
    std::weak_ptr<HttpRequestIdentifier> weakIdentifier = requestIdentifier;
    const foundation::HttpRequestId transfer = foundation::HttpClient::shared().start(
        std::move(request), [this, weakIdentifier, completion = std::move(completion)](
                                const foundation::HttpClientResponse& response) {
            const auto registered = weakIdentifier.lock();
            // Removal stands before the completion test so that a request with an empty completion
            // still leaves the registry. A false result means it was cancelled, and the completion
            // is skipped.
            if (registered && removeRequestWithRequestIdentifier(*registered) && completion) {
                completion(response);
            }
        });
    std::lock_guard lock(mutex_);
    requests_[requestIdentifier->uuid()] = Registration{transfer, requestIdentifier, nullptr};
    return requestIdentifier;
}

// Collects the device facts, then builds one of two address forms: type 14 sends them as separate
// parameters, type 15 packs them into one JSON text. No identifier is returned and nothing is
// registered, so a report cannot be cancelled through this class.
void HttpManager::sendASynchronousSDKReportWithDictionary(const foundation::Dictionary& params, int type,
                                                          const QNullableText& identifier,
                                                          Completion completion) {
    if (!QelPlatformSettings::current().apiRootIsSecure()) {
        foundation::Log::line("HttpManager: the API root is neither https nor loopback; no report is sent");
        // The refusal is handed to the main run loop as a response with status 0, which
        // reportWasDelivered counts as not delivered.
        foundation::RunLoop::main().post([completion = std::move(completion)] {
            completion(foundation::HttpClientResponse{0, "", "insecure API root"});
        });
        return;
    }
    const QGameData& gameData = QGameData::shareInstance();
    const QNullableText& oldUid = QUser::shareInstance().oldUid;
    // A missing user identifier is sent as "-1" and a missing from_id as empty text. These
    // substitutes also enter the digest below, so the two uses must stay the same.
    const std::string uid = oldUid ? *oldUid : "-1";
    const std::string fromId = gameData.fromId ? *gameData.fromId : "";
    const std::string mobile = PublicKit::utmaFromIdfa();
    const std::string phoneType = uikit::UIDevice::currentDevice().model();
    const std::string net = PublicKit::currentReachableStatus();
    const std::string systemVersion = uikit::UIDevice::currentDevice().systemVersion();
    const std::string hasSd = PublicKit::SIMHasInserted() ? "1" : "2";
    const std::string screen = screenText();
    // Read once, because the same text goes into the digest and the timestamp parameter; a second
    // read could fall in the next second and the two would disagree.
    const std::string timestamp = timestampText();
    const std::string deviceIdentifier = PublicKit::deviceUniqueIdentifier();
    const std::string root = QUrlText::escapeUrl(QelPlatformSettings::current().apiRootUrl);

    std::string url;
    if (type == 14) {
        // The digest covers the plain values, before query escaping, in this fixed order. With uid
        // "-1", fromId "7", app_id "12", mobile "M" and timestamp "1700000000" the input is
        // "-1#7#12#M#1700000000".
        const std::string k = PublicKit::md5(uid + "#" + fromId + "#" + params["app_id"].stringValue() + "#" +
                                             mobile + "#" + timestamp);
        url = root + "?ct=log&ac=basic";
        appendParameter(url, "uid", uid);
        appendParameter(url, "from_id", fromId);
        appendParameter(url, "mobile", mobile);
        appendParameter(url, "phone_type", phoneType);
        appendParameter(url, "operators", PublicKit::carrierCode());
        appendParameter(url, "net", net);
        appendParameter(url, "sysversion", systemVersion);
        appendParameter(url, "has_sd", hasSd);
        appendParameter(url, "screen", screen);
        appendParameter(url, "k", k);
        appendParameter(url, "version", sdkVersion);
        appendParameter(url, "timestamp", timestamp);
        appendParameter(url, "is_ios", "1");
        // The caller's entries are added, not merged: a key that matches one of the names above
        // would appear twice in the query. app_id, already used in the digest, reaches the server
        // through this loop.
        for (const auto& [key, value] : params) {
            appendParameter(url, key, value.stringValue());
        }
        appendParameter(url, "idfa", deviceIdentifier);
        debugLine("qelplay--请求统计的URL--" + QUrlText::redactedForLog(url));
    } else if (type == 15) {
        // Only "type" is taken from the caller's parameters here; other entries are not sent.
        const foundation::Value s = foundation::Dictionary{
            {"ad_id", gameData.gameId},
            {"from_id", fromId},
            {"mobile", mobile},
            {"phone_type", phoneType},
            {"operators", carrierCodeStr()},
            {"net", net},
            {"sysversion", systemVersion},
            {"has_sd", hasSd},
            {"screen", screen},
            {"type", params["type"].stringValue()},
            {"version", sdkVersion},
            {"timestamp", timestamp},
            {"sdk", "i"},
        };
        // This digest has fewer parts than the one for type 14. fromId "7", gameId "12" and
        // timestamp "1700000000" give "7#12#1700000000", and the same three values stand inside s.
        const std::string k = PublicKit::md5(fromId + "#" + gameData.gameId + "#" + timestamp);
        url = root + "?ac=window_log&ct=log";
        appendParameter(url, "s", foundation::Json::serialize(s));
        appendParameter(url, "k", k);
        appendParameter(url, "idfa", deviceIdentifier);
        debugLine("qelplay--请求统计登录窗口打开关闭URL--" + QUrlText::redactedForLog(url));
    } else {
        foundation::Log::format("HttpManager: no report type %d", type);
        return;
    }
    foundation::HttpClient::shared().start(plainPost(std::move(url)), std::move(completion));
}

// Both tests are needed, as a transfer can fail without a usable status. Status 204 counts as
// delivered, 304 and 500 do not.
bool HttpManager::reportWasDelivered(const foundation::HttpClientResponse& response) {
    return !response.failed() && response.statusCode >= 200 && response.statusCode < 300;
}
