/*
 * Builds the requests to the platform API and reads their replies: making an order, reporting
 * statistics, fetching the announcement and asking which way to pay. Each request takes its values
 * from the shared configuration, the settings and the device, adds a fresh key and sign, and joins
 * everything into a query string with makeUrl. The order request blocks its caller, statistics go
 * out with their replies merely logged, and the other two answer through a completion. URLs pass
 * through loggableUrl before they are logged.
 */
#include "integrated_sdk/Products/QeURLRequestManager.h"

#include <cmath>
#include <limits>
#include <memory>

#include "integrated_sdk/Factories/QePlatformSDKFactory.h"
#include "integrated_sdk/Model/QeIntegratedSDKConfiguration.h"
#include "integrated_sdk/Products/QeHTTPConnection.h"
#include "integrated_sdk/Util/QeIntegratedSDKSettings.h"
#include "integrated_sdk/Util/QeRequestSignature.h"
#include "integrated_sdk/Util/QeUtil.h"
#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Json.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/PropertyList.h"
#include "runtime/foundation/Url.h"

namespace {

constexpr const char* protocolVersion = "3.9";
constexpr const char* osCode = "2";
constexpr const char* orderFailedText = "请求订单号发生错误";

QeIntegratedSDKConfiguration& configuration() {
    return QeIntegratedSDKConfiguration::sharedConfiguration();
}

const QeIntegratedSDKSettings& settings() {
    return QeIntegratedSDKSettings::current();
}

bool debugMode() {
    return configuration().initInfo.debugMode;
}

// The switch is read at each call, so a change of debugMode also affects replies still on their
// way. The caller builds the text even when nothing is logged.
void debugLine(const std::string& line) {
    if (debugMode()) {
        foundation::Log::line(line);
    }
}

std::string infoText(const char* key) {
    return foundation::Bundle::main().infoDictionary()[key].stringValue();
}

std::string shortVersion() {
    return infoText("CFBundleShortVersionString");
}

std::string buildVersion() {
    return infoText("CFBundleVersion");
}

// Texts the peer escapes once before the wire's whole-URL pass.
std::string escaped(const std::string& text) {
    return QeUtil::queryValue(QeUtil::percentEscape(text));
}

std::string fullyEscaped(const std::string& text) {
    // One pass more than escaped(), placed between its two. It is used for values that carry a
    // syntax of their own: the notify URL and the serialised login data.
    return QeUtil::queryValue(QeUtil::makeEncodeHttpTypeParaForString(QeUtil::percentEscape(text)));
}

// JSON true or a non-zero number; anything else (strings, null, missing) is false.
bool truth(const foundation::Value& value) {
    // The type is tested before the value, so 1 and true pass while the string "1" does not.
    return (value.isBool() || value.isInteger() || value.isDouble()) && value.boolValue();
}

// Logs statistics replies; statistics are best effort and never retried.
class StatisticsReplyLogger : public QeHTTPConnectionDelegate {
public:
    void didFinishConnection(QeHTTPConnection&, const std::string& body) override {
        const auto reply = foundation::Json::parse(body);
        // A reply that is not JSON is logged as it came.
        debugLine("统计返回状态: " + (reply ? foundation::Json::serialize(*reply) : body));
    }
    void didFailConnection(QeHTTPConnection&, int code) override {
        debugLine(code == QeHTTPConnection::emptyBodyCode ? "数据包为空" : "网络超时");
    }
};

// A connection does not retain its delegate, so the logger has to outlive every statistics
// request. It keeps no state, which lets all of them share one.
StatisticsReplyLogger& statisticsReplyLogger() {
    static StatisticsReplyLogger logger;
    return logger;
}

void sendStatistics(const std::string& url, const std::string& tag) {
    // No reference to the connection is kept here; the pending transfer's completion keeps it
    // alive until it ends. The tag goes along as user info.
    QeHTTPConnection::defaultHTTPConnection()->sendAsyncRequest(
        url, "GET", "", foundation::Dictionary{{"tag", tag}}, &statisticsReplyLogger());
}

}  // namespace

// Joins the pairs in the order given and escapes nothing, so callers must pass values that are
// ready for a query. The pairs ac=notice and os=2 on base "p" give "p?ac=notice&os=2"; an empty
// list leaves "p?".
std::string QeURLRequestManager::makeUrl(const std::string& base, const Parameters& parameters) {
    std::string url = base + "?";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) {
            url += "&";
        }
        url += parameters[i].first + "=" + parameters[i].second;
    }
    return url;
}

// Leaves key, sign, idfa, imei and utma out of the text meant for the log and keeps the rest in
// order: "p?key=k&ac=a&sign=s&os=2" becomes "p?ac=a&os=2". A new parameter that must not reach the
// log has to be added to the test below.
std::string QeURLRequestManager::loggableUrl(const std::string& url) {
    const auto query = url.find('?');
    if (query == std::string::npos) {
        return url;
    }
    std::string out = url.substr(0, query + 1);
    std::size_t start = query + 1;
    bool first = true;
    // The bound includes the end of the text, so an empty item after a final "&" is still visited:
    // "p?a=1&" comes out unchanged. The next step moves start past the end and stops the loop.
    while (start <= url.size()) {
        std::size_t end = url.find('&', start);
        if (end == std::string::npos) {
            end = url.size();
        }
        const std::string item = url.substr(start, end - start);
        // An item without "=" is taken whole as its name. Names are compared exactly and by case.
        const std::string name = item.substr(0, item.find('='));
        if (name != "key" && name != "sign" && name != "idfa" && name != "imei" && name != "utma") {
            // The separator depends on what has been kept, not on what has been read, so dropping
            // the leading item leaves no stray "&" behind the question mark.
            out += (first ? "" : "&") + item;
            first = false;
        }
        start = end + 1;
    }
    return out;
}

std::string QeURLRequestManager::userIdForOrderId() {
    const std::string& id = configuration().currentUserId;
    // The user name stands in when the platform gave no id. Only the order request uses this
    // fallback; the others send currentUserId even when it is empty.
    return id.empty() ? configuration().currentUserName : id;
}

// Converts yuan to whole fen, or gives nothing for NaN, infinity, a negative amount or a result
// above the int maximum of 2147483647. Zero is accepted and gives 0.
std::optional<long long> QeURLRequestManager::fenFromYuan(float yuan) {
    if (!std::isfinite(yuan) || yuan < 0) {
        return std::nullopt;
    }
    // A float seldom holds a decimal price exactly: 19.99 is stored slightly low and gives about
    // 1998.99998 here. Rounding makes that 1999, where a plain cast would charge 1998.
    const double fen = std::round(static_cast<double>(yuan) * 100.0);
    if (fen > static_cast<double>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<long long>(fen);
}

std::string QeURLRequestManager::channelFromId() {
    const std::string path = foundation::Bundle::main().pathForResource("QelChannel", "plist");
    const auto channel = path.empty() ? std::nullopt : foundation::PropertyList::readFile(path);
    // A missing file, one that cannot be read, a root that is not a dictionary and an absent
    // fromId all end in "0". The order of the tests matters, since the later ones look inside the
    // value.
    if (!channel || !channel->isDictionary() || (*channel)["fromId"].isNull()) {
        foundation::Log::line("\nWarn:QelChannelUnfound");
        return "0";
    }
    return (*channel)["fromId"].stringValue();
}

// Blocks the calling thread until the server answers or the configured time-out passes. Gives the
// order id on success; on each path that returns nothing errorMessage has been set, and on success
// it is left untouched.
std::optional<std::string> QeURLRequestManager::requestOrderIdForqelWithErrorMessage(
    std::string& errorMessage) {
    const QeIntegratedSDKPaymentInfo& payment = configuration().paymentInfo;
    const QeIntegratedSDKInitInfo& init = configuration().initInfo;
    const auto fen = fenFromYuan(payment.amount);
    // An amount that cannot be expressed in fen stops the order before anything is sent.
    if (!fen) {
        errorMessage = orderFailedText;
        return std::nullopt;
    }
    // Orders are signed with a salt of their own; the other requests in this class use
    // requestSignSalt. The key and sign sent below must come from the same signature object.
    const QeRequestSignature signature = QeRequestSignature::makeNow(settings().orderSignSalt);
    // The amount goes out in fen, so 6 yuan is sent as 600. Single values are prepared for the
    // query here, and sendSyncRequest then escapes the finished URL as a whole. The last parameter
    // tells the server who collects the money: payType 1 means "qel", any other value "apple".
    const std::string url =
        makeUrl(settings().platformApiBaseUrl,
                {{"channel", QePlatformSDKFactory::channelForSDK()},
                 {"ct", "index"},
                 {"ac", "make_order"},
                 {"amount", std::to_string(*fen)},
                 {"user_id", QeUtil::queryValue(userIdForOrderId())},
                 {"game_id", QeUtil::queryValue(init.gameIdForQel)},
                 {"game_name", escaped(init.gameNameForQel)},
                 {"server_id", QeUtil::queryValue(payment.serverId)},
                 {"role_id", QeUtil::queryValue(payment.roleId)},
                 {"notify_url", fullyEscaped(payment.notifyURL)},
                 {"callback_info", QeUtil::queryValue(payment.userInfo)},
                 {"key", signature.key},
                 {"sign", signature.sign},
                 {"version", protocolVersion},
                 {"platform", osCode},
                 {"platform_version", QePlatformSDKFactory::platformVersionForSDK()},
                 {"t", QeUtil::timeString()},
                 {"game_version", QeUtil::queryValue(shortVersion())},
                 {"screen", QeUtil::resolutionString()},
                 {"os", osCode},
                 {"os_version", QeUtil::queryValue(QeUtil::systemVersion())},
                 {"model", QeUtil::queryValue(QeUtil::deviceName())},
                 {"net", QeUtil::currentReachableStatus()},
                 {"operators", QeUtil::carrierCode()},
                 {"location", "0,0"},
                 {"idfa", QeUtil::queryValue(QeUtil::deviceUniqueIdentifier())},
                 {"utma", QeUtil::utmaFromIdfa()},
                 {"appleqel_income_way", configuration().payType == 1 ? "qel" : "apple"}});
    debugLine("请求订单号的URL " + loggableUrl(url));

    // All parameters travel in the URL; the POST body is empty.
    const auto body =
        QeHTTPConnection::sendSyncRequest(url, "POST", "", settings().orderRequestTimeoutSeconds);
    if (!body) {
        errorMessage = orderFailedText;
        return std::nullopt;
    }
    const auto reply = foundation::Json::parse(*body);
    // A reply arrived but is not JSON, which gets a text different from that of a failed transfer.
    if (!reply) {
        errorMessage = "The data couldn’t be read because it isn’t in the correct format.";
        return std::nullopt;
    }
    debugLine("qel生成订单返回的结果: " + foundation::Json::serialize(*reply));
    // The state has to be true or a non-zero number. A reply such as {"state":1,"order_id":"A7"}
    // returns "A7"; with "state":"1" it is treated as a refusal.
    if (truth((*reply)["state"])) {
        const std::string orderId = (*reply)["order_id"].stringValue();
        // An order the server did not number cannot be paid: the payment would carry no link
        // back to it.
        if (orderId.empty()) {
            errorMessage = orderFailedText;
            return std::nullopt;
        }
        return orderId;
    }
    // On a refusal the server's own message is what the caller receives.
    errorMessage = (*reply)["msg"].stringValue();
    debugLine("返回错误：" + errorMessage);
    return std::nullopt;
}

// Reports one role event. The dictionary must use the keys that QeIntegratedSDKStatistics fills
// in, and "ac" names the event.
void QeURLRequestManager::requestCountGameLoginWithDictionary(const foundation::Value& role) {
    const QeIntegratedSDKInitInfo& init = configuration().initInfo;
    const std::string ac = role["ac"].stringValue();
    const QeRequestSignature signature = QeRequestSignature::makeNow(settings().requestSignSalt);
    // The time is stored before the request is made and whatever the event is, so a level report
    // moves it too, and a failed transfer does not undo it.
    configuration().loginSuccessDate = foundation::Clock::current().secondsSince1970();
    // The field for the level depends on the event: "new_level" when ac is "role_level", otherwise
    // "role_level". Names, level and balance get the two-step escaping because they may hold any
    // text, while ids pass through queryValue alone.
    const std::string url =
        makeUrl(settings().platformApiBaseUrl,
                {{"ac", QeUtil::queryValue(ac)},
                 {"channel", QePlatformSDKFactory::channelForSDK()},
                 {"user_id", QeUtil::queryValue(configuration().currentUserId)},
                 {"game_id", QeUtil::queryValue(init.gameIdForQel)},
                 {"game_name", escaped(init.gameNameForQel)},
                 {"role_id", QeUtil::queryValue(role["roleId"].stringValue())},
                 {"role_name", escaped(role["roleName"].stringValue())},
                 {ac == "role_level" ? "new_level" : "role_level", escaped(role["roleLevel"].stringValue())},
                 {"server_id", QeUtil::queryValue(role["serverId"].stringValue())},
                 {"server_name", escaped(role["serverName"].stringValue())},
                 {"utma", QeUtil::utmaFromIdfa()},
                 {"screen", QeUtil::resolutionString()},
                 {"model", QeUtil::queryValue(QeUtil::deviceName())},
                 {"os_version", QeUtil::queryValue(QeUtil::systemVersion())},
                 {"net", QeUtil::currentReachableStatus()},
                 {"operators", QeUtil::carrierCode()},
                 {"location", "0,0"},
                 {"vip_level", QeUtil::queryValue(role["vipLevel"].stringValue())},
                 {"game_version", QeUtil::queryValue(shortVersion())},
                 {"platform_version", QePlatformSDKFactory::platformVersionForSDK()},
                 {"version", protocolVersion},
                 {"os", osCode},
                 {"key", signature.key},
                 {"sign", signature.sign},
                 {"idfa", QeUtil::queryValue(QeUtil::deviceUniqueIdentifier())},
                 {"balance", escaped(role["balance"].stringValue())}});
    // This line is logged whether debug mode is on or off; the next one appears only in debug
    // mode.
    foundation::Log::line("ROLE_STATICS_URL: " + loggableUrl(url));
    debugLine("角色统计的URL: " + loggableUrl(url));
    sendStatistics(url, "gameLoginCount");
}

// Reports an event inside the SDK, with the type sent as "ac". Unlike the role report it carries
// no role fields and leaves loginSuccessDate alone.
void QeURLRequestManager::requestInSDKCountGameLoginWithType(const std::string& type) {
    const QeIntegratedSDKInitInfo& init = configuration().initInfo;
    const QeRequestSignature signature = QeRequestSignature::makeNow(settings().requestSignSalt);
    const std::string url = makeUrl(settings().platformApiBaseUrl,
                                    {{"ac", QeUtil::queryValue(type)},
                                     {"channel", QePlatformSDKFactory::channelForSDK()},
                                     {"user_id", QeUtil::queryValue(configuration().currentUserId)},
                                     {"game_id", QeUtil::queryValue(init.gameIdForQel)},
                                     {"game_name", escaped(init.gameNameForQel)},
                                     {"utma", QeUtil::utmaFromIdfa()},
                                     {"screen", QeUtil::resolutionString()},
                                     {"model", QeUtil::queryValue(QeUtil::deviceName())},
                                     {"os", osCode},
                                     {"net", QeUtil::currentReachableStatus()},
                                     {"operators", QeUtil::carrierCode()},
                                     {"location", "0,0"},
                                     {"idfa", QeUtil::queryValue(QeUtil::deviceUniqueIdentifier())},
                                     {"platform_version", QePlatformSDKFactory::platformVersionForSDK()},
                                     {"version", protocolVersion},
                                     {"os_version", QeUtil::queryValue(QeUtil::systemVersion())},
                                     {"key", signature.key},
                                     {"sign", signature.sign},
                                     {"game_version", QeUtil::queryValue(shortVersion())}});
    foundation::Log::line("SDK_STATICS_URL: " + loggableUrl(url));
    debugLine("SDK统计的URL: " + loggableUrl(url));
    sendStatistics(url, "gameInSDKStaticCount");
}

// Asks for the announcement and hands the raw response to the completion, failures included, so
// the caller has to test failed() and parse the body. The completion does not run inside this call
// when the URL is refused.
void QeURLRequestManager::requestGameAnnouncementWithDictionary(const foundation::Value& loginInfo,
                                                                AnnouncementCompletion completion) {
    const QeIntegratedSDKInitInfo& init = configuration().initInfo;
    const QeRequestSignature signature = QeRequestSignature::makeNow(settings().requestSignSalt);
    const foundation::Value& loginData = loginInfo["data"];
    // Login info without a "data" dictionary still yields a valid JSON text: an empty dictionary
    // is serialised in its place.
    const std::string data = foundation::Json::serialize(
        loginData.isDictionary() ? loginData : foundation::Value(foundation::Dictionary{}));
    // The game version here is the bundle's build version, where the order and statistics requests
    // send the short version. The login data is JSON and therefore gets the fullest escaping.
    const std::string url = makeUrl(settings().platformApiBaseUrl,
                                    {{"ac", "notice"},
                                     {"channel", QePlatformSDKFactory::channelForSDK()},
                                     {"game_id", QeUtil::queryValue(init.gameIdForQel)},
                                     {"game_version", QeUtil::queryValue(buildVersion())},
                                     {"utma", QeUtil::utmaFromIdfa()},
                                     {"key", signature.key},
                                     {"sign", signature.sign},
                                     {"imei", QeUtil::queryValue(QeUtil::deviceUniqueIdentifier())},
                                     {"os", osCode},
                                     {"from_id", QeUtil::queryValue(channelFromId())},
                                     {"platform_version", QePlatformSDKFactory::platformVersionForSDK()},
                                     {"version", protocolVersion},
                                     {"uid", QeUtil::queryValue(configuration().currentUserId)},
                                     {"data", fullyEscaped(data)}});
    debugLine("获取游戏公告的URL: " + loggableUrl(url));
    // This request goes to HttpClient exactly as built, without the pass that wireUrl makes, so
    // validity is tested on the built text itself.
    if (!foundation::Url::isValid(url)) {
        foundation::HttpClientResponse response;
        response.error = "unsupported URL";
        // The failure is posted to the run loop, so the caller meets it after this method has
        // returned, as with a network reply. The lambda copies the response because the local one
        // is gone by then.
        foundation::RunLoop::main().post([completion, response] { completion(response); });
        return;
    }
    foundation::HttpClientRequest request;
    request.url = url;
    request.method = "POST";
    foundation::HttpClient::shared().start(std::move(request), std::move(completion));
}

// Asks the server who should take the payment. The completion gets true only when the platform is
// to collect it; an unusable URL, a failed transfer, an unreadable reply and a refusal all give
// false.
void QeURLRequestManager::requestPayTypeWithCompletionHandler(PayTypeCompletion completion) {
    const QeIntegratedSDKInitInfo& init = configuration().initInfo;
    const QeRequestSignature signature = QeRequestSignature::makeNow(settings().requestSignSalt);
    const auto fen = fenFromYuan(configuration().paymentInfo.amount);
    // An amount that fenFromYuan rejects is sent as 0 here, while the order request stops on it.
    // The channel tells the server whether mixed payment is on: "appleqel" if so, otherwise "qel".
    const std::string url = makeUrl(settings().platformApiBaseUrl + "index.php",
                                    {{"ct", "index"},
                                     {"ac", "income_way"},
                                     {"channel", init.isMixPay ? "appleqel" : "qel"},
                                     {"user_id", QeUtil::queryValue(configuration().currentUserId)},
                                     {"amount", std::to_string(fen.value_or(0))},
                                     {"game_id", QeUtil::queryValue(init.gameIdForQel)},
                                     {"key", signature.key},
                                     {"sign", signature.sign},
                                     {"game_version", QeUtil::queryValue(buildVersion())}});
    debugLine("获取充值方式URL: " + loggableUrl(url));
    // The request is started on HttpClient directly and not through QeHTTPConnection, so the
    // whole-URL escaping has to be asked for here.
    const auto target = QeHTTPConnection::wireUrl(url);
    if (!target) {
        // Posted rather than called, so the completion does not run before this method has
        // returned.
        foundation::RunLoop::main().post([completion] { completion(false); });
        return;
    }
    foundation::HttpClientRequest request;
    request.url = *target;
    request.method = "POST";
    foundation::HttpClient::shared().start(
        std::move(request), [completion](const foundation::HttpClientResponse& response) {
            if (response.failed()) {
                foundation::Log::line("网络连接不稳定---" + response.error);
                completion(false);
                return;
            }
            const auto reply = foundation::Json::parse(response.body);
            // Valid JSON of another shape, such as a list, is refused as well, because the fields
            // below are looked up by name.
            if (!reply || !reply->isDictionary()) {
                foundation::Log::line("\n获取支付方式数据有误---error：" + response.body);
                completion(false);
                return;
            }
            debugLine("支付方式dataDic:" + foundation::Json::serialize(*reply));
            if (truth((*reply)["state"])) {
                // Only the exact text "qel" selects the platform:
                // {"state":1,"data":{"income_way":"qel"}} gives true, and "apple" gives false.
                const bool platformPays = (*reply)["data"]["income_way"].stringValue() == "qel";
                if (!platformPays) {
                    foundation::Log::line("INAPPPAY");
                }
                completion(platformPays);
                return;
            }
            // Reached when the state is missing, zero, false or not a number. Each path through
            // this handler calls the completion exactly once, which the early returns above
            // ensure.
            completion(false);
        });
}
