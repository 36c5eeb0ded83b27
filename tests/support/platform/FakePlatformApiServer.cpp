#include "tests/support/platform/FakePlatformApiServer.h"

#include <algorithm>
#include <cstdlib>

#include "platform_sdk/Class/Model/QAESHelper.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "runtime/foundation/Json.h"

namespace testsupport {

namespace {

struct Cipher {
    std::string key;
    std::string iv;
};

// The session cipher of a seed, derived here from the seed alone as the peer does.
Cipher cipherOfSeed(const std::string& seed) {
    // The key is every second character of the digest, starting with the second, and the iv is the
    // key reversed: a digest beginning 0a1b gives a key beginning ab and an iv ending ba. A
    // 32-character digest gives 16 characters for each.
    const std::string digest = PublicKit::md5(seed);
    Cipher cipher;
    for (std::size_t i = 1; i < digest.size(); i += 2) {
        cipher.key.push_back(digest[i]);
    }
    cipher.iv.assign(cipher.key.rbegin(), cipher.key.rend());
    return cipher;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // When no separator is left, end is npos and substr clamps the huge length to the rest of
        // the text. Empty fields are kept: "a||b" gives three fields, and an empty text gives one
        // empty field.
        fields.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return fields;
        }
        start = end + 1;
    }
}

HttpReply jsonReply(const foundation::Value& body, int status = 200) {
    return HttpReply{status, {{"Content-Type", "application/json"}}, foundation::Json::serialize(body), {}};
}

// A 40 x 40 PNG, the size of the floating menu's icons.
HttpReply iconReply() {
    static const char kIcon[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x28\x00\x00"
        "\x00\x28\x08\x06\x00\x00\x00\x8c\xfe\xb8\x6d\x00\x00\x00\x39\x49\x44\x41\x54\x78\xda\xed"
        "\xce\x21\x0d\x00\x00\x08\x00\x30\xf2\xd1\x86\xb0\xe4\x81\x14\x6c\x88\x8b\xfb\x47\x57\xce"
        "\x67\x21\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28\x28"
        "\x28\x28\x28\x78\x63\x01\x85\xfa\xfe\xa2\x10\x37\x7f\x02\x00\x00\x00\x00\x49\x45\x4e\x44"
        "\xae\x42\x60\x82";
    // The image contains zero bytes, so the length is passed explicitly; the minus one leaves out
    // the terminator the compiler adds to the literal.
    return HttpReply{200, {{"Content-Type", "image/png"}}, std::string(kIcon, sizeof kIcon - 1), {}};
}

}  // namespace

// The handlers registered here capture this and read members of the server. http_ is declared
// last, so those members are already built when it is constructed.
FakePlatformApiServer::FakePlatformApiServer(std::string fromId, std::string gameId, std::uint16_t port)
    : fromId_(std::move(fromId)),
      gameId_(std::move(gameId)),
      notice_(foundation::Dictionary{{"type", 0}, {"title", "T"}, {"content", "C"}}),
      http_(port) {
    http_.on("POST", "/api.php", [this](const HttpRequest& request) { return answer(request); });
    for (const char* path : {"/bbs", "/gonglue"}) {
        // These two paths give a fixed reply and are not recorded, so they do not count towards
        // waitForCalls.
        http_.on("POST", path, [](const HttpRequest&) {
            return jsonReply(foundation::Dictionary{{"isview", 0}, {"libao", foundation::Array{}}});
        });
    }
    // The menu's icons, normal and highlighted.
    for (const char* path : {"/i/a.png", "/i/a2.png", "/i/b.png", "/i/b2.png"}) {
        http_.on("GET", path, [](const HttpRequest&) { return iconReply(); });
    }
    const std::pair<const char*, int> giftPackPaths[] = {
        {"/libao", 25}, {"/mylibao", 26}, {"/receivelibao", 27}, {"/xsk", 28}, {"/receivexsk", 29}};
    for (const auto& [path, type] : giftPackPaths) {
        // The init capture copies type into the handler, which runs long after the loop variable
        // is gone.
        http_.on("POST", path,
                 [this, type = type](const HttpRequest& request) { return answerGiftPack(request, type); });
    }
}

HttpReply FakePlatformApiServer::answerGiftPack(const HttpRequest& request, int type) {
    PlatformApiCall call;
    call.request = request;
    call.type = type;
    for (const auto& [name, value] : request.queryParameters) {
        call.query[name] = value;
    }
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    callsChanged_.notify_all();
    const auto found = replies_.find(type);
    if (found != replies_.end()) {
        return found->second;
    }
    if (const auto pages = giftPackPages_.find(type); pages != giftPackPages_.end()) {
        const std::size_t page = static_cast<std::size_t>(std::max(0, std::atoi(call.query["p"].c_str())));
        if (page >= 1 && page <= pages->second.size()) {
            return jsonReply(pages->second[page - 1]);
        }
    }
    switch (type) {
        case 26:
            return jsonReply(foundation::Array{});
        case 27:
            return jsonReply(foundation::Dictionary{{"error", 0}, {"msg", "ok"}});
        case 28:
            return jsonReply(foundation::Dictionary{{"isview", 1}});
        case 29:
            return jsonReply(foundation::Dictionary{{"error", 0}, {"msg", "ok"}, {"card", "CARD-1"}});
        default:
            return jsonReply(foundation::Dictionary{{"isview", 0}, {"libao", foundation::Array{}}});
    }
}

void FakePlatformApiServer::setGiftPackPages(int type, std::vector<foundation::Value> pages) {
    std::lock_guard lock(mutex_);
    giftPackPages_[type] = std::move(pages);
}

foundation::Value FakePlatformApiServer::claimableGiftPackPage(int first, int count) {
    foundation::Array packs;
    for (int number = first; number < first + count; ++number) {
        packs.push_back(foundation::Dictionary{{"id", std::to_string(number)},
                                               {"name", "礼包" + std::to_string(number)},
                                               {"end_time", "2099-12-31"}});
    }
    return foundation::Dictionary{{"isview", 0}, {"libao", std::move(packs)}};
}

void FakePlatformApiServer::setGiftPackReply(int type, const foundation::Value& body) {
    // Gift-pack replies share the map with all other types, so the latest setter called for a type
    // decides its reply.
    setRawReply(type, jsonReply(body));
}

foundation::Value FakePlatformApiServer::initData() const {
    foundation::Value notice;
    {
        // The notice is copied in a short scope of its own, so the lock is not held while the
        // large reply is built.
        std::lock_guard lock(mutex_);
        notice = notice_;
    }
    // Joins this server's own address with a path, so the client comes back here for each feature.
    // The paths have to match those registered in the constructor.
    const auto feature = [this](const char* path, const char* query) { return http_.url(path) + query; };
    return foundation::Dictionary{
        {"config",
         foundation::Dictionary{
             {"game", http_.url("/game")},
             {"service", foundation::Dictionary{{"info", foundation::Array{foundation::Dictionary{
                                                             {"name", "QQ"}, {"number", "10001"}}}}}},
             {"list",
              foundation::Array{
                  foundation::Dictionary{{"name", "账户"},
                                         {"img", http_.url("/i/a.png")},
                                         {"img2", http_.url("/i/a2.png")},
                                         {"gourl", "account"},
                                         {"view", 0}},
                  foundation::Dictionary{{"name", "礼包"},
                                         {"img", http_.url("/i/b.png")},
                                         {"img2", http_.url("/i/b2.png")},
                                         {"gourl", "libao"},
                                         {"view", 0}},
                  foundation::Dictionary{
                      {"name", "hidden"}, {"img", ""}, {"img2", ""}, {"gourl", ""}, {"view", 1}}}},
             {"money",
              foundation::Dictionary{
                  {"prompt", "tip text"},
                  {"list",
                   foundation::Array{
                       foundation::Dictionary{{"id", 1}, {"name", "支付宝"}, {"message", "m"}, {"view", 0}},
                       foundation::Dictionary{
                           {"id", 2}, {"name", "微信支付"}, {"message", "m"}, {"view", 0}}}}}},
             {"notice", notice},
             {"libao", feature("/libao", "?a=1")},
             {"mylibao", feature("/mylibao", "?a=2")},
             {"receivelibao", feature("/receivelibao", "?a=3")},
             {"xsk", feature("/xsk", "?a=4")},
             {"receivexsk", feature("/receivexsk", "?a=5")},
             {"bbs", feature("/bbs", "?a=6")},
             {"gonglue", feature("/gonglue", "?a=7")},
             {"use_sft", 1}}}};
}

// Must be called without holding mutex_: type 1 goes through initData, which locks it, and a
// std::mutex cannot be locked twice by one thread.
foundation::Value FakePlatformApiServer::cannedData(int type) const {
    const Cipher reply = cipherOfSeed(replySeed);
    switch (type) {
        case 1:
            return initData();
        case 0:
        case 10:
            return foundation::Dictionary{
                {"uid", "u100"},        {"old_uid", "1001"},         {"name", "demo_user"},
                {"phone", ""},          {"timestamp", "1700000000"}, {"sign", "signature"},
                {"message", "登录成功"}};
        case 11:
            return foundation::Dictionary{{"uid", "u100"}, {"message", "ok"}};
        case 12:
            return foundation::Dictionary{{"secret", "token"}, {"message", "ok"}};
        case 16:
            // The key is encrypted with the cipher derived from replySeed, and the seed travels
            // beside it in "rand", so the client can derive the same cipher. Type 22 does the same
            // with "r" and "d".
            return foundation::Dictionary{
                {"content", "order"},
                {"sign", "sign"},
                {"rand", replySeed},
                {"rsa_alipay_public", *QAESHelper::AES128Encrypt(alipayPublicKey_, reply.key, reply.iv)}};
        case 17:
            return foundation::Dictionary{{"token_id", "token"}, {"bargainor_id", "b1"}};
        case 18:
            return foundation::Dictionary{{"tn", "tn1"}};
        case 22:
            return foundation::Dictionary{
                {"r", replySeed}, {"d", *QAESHelper::AES128Encrypt("{\"retcode\":0}", reply.key, reply.iv)}};
        default:
            return foundation::Dictionary{{"message", "ok"}};
    }
}

void FakePlatformApiServer::setReplyData(int type, foundation::Value data, foundation::Value code) {
    setRawReply(type,
                jsonReply(foundation::Dictionary{{"code", std::move(code)}, {"data", std::move(data)}}));
}

void FakePlatformApiServer::setRawReply(int type, HttpReply reply) {
    // The lock allows a reply to be changed while the server is answering. A reply is not used up:
    // it serves every later request of its type until it is replaced.
    std::lock_guard lock(mutex_);
    replies_[type] = std::move(reply);
}

std::vector<std::string> PlatformApiCall::valueFields() const {
    return value ? split(*value, '|') : std::vector<std::string>{};
}

void FakePlatformApiServer::setPaymentWays(const std::vector<std::string>& names, const std::string& prompt) {
    foundation::Value init = cannedData(1);
    foundation::Value config = init["config"];
    foundation::Array ways;
    for (const std::string& name : names) {
        ways.push_back(
            foundation::Dictionary{{"id", static_cast<int>(ways.size()) + 1}, {"name", name}, {"view", 0}});
    }
    config.mutableDictionary().set("money", foundation::Dictionary{{"prompt", prompt}, {"list", ways}});
    init.mutableDictionary().set("config", config);
    setReplyData(1, init);
}

void FakePlatformApiServer::setNotice(foundation::Value notice) {
    std::lock_guard lock(mutex_);
    notice_ = std::move(notice);
}

std::vector<PlatformApiCall> FakePlatformApiServer::calls() const {
    // Returns a copy, so the caller can look through it while new requests are being recorded.
    std::lock_guard lock(mutex_);
    return calls_;
}

// The count covers all calls recorded since the server was built, not those since the last wait.
// If it is already reached the function returns at once; after ten seconds without reaching it, it
// returns false.
bool FakePlatformApiServer::waitForCalls(std::size_t count) const {
    std::unique_lock lock(mutex_);
    return callsChanged_.wait_for(lock, std::chrono::seconds(10), [&] { return calls_.size() >= count; });
}

std::vector<PlatformApiCall> FakePlatformApiServer::callsOfType(int type) const {
    std::vector<PlatformApiCall> matching;
    // Filters the copy made by calls(), so the lock is already released here and arrival order is
    // kept.
    for (auto& call : calls()) {
        if (call.type == type) {
            matching.push_back(call);
        }
    }
    return matching;
}

HttpReply FakePlatformApiServer::answer(const HttpRequest& request) {
    PlatformApiCall call;
    call.request = request;
    for (const auto& [name, value] : request.queryParameters) {
        call.query[name] = value;
    }
    // operator[] adds an empty entry for a missing parameter, so the recorded query may hold names
    // the client never sent. The references stay valid through later insertions because std::map
    // does not move its elements.
    const std::string& ct = call.query["ct"];
    const std::string& ac = call.query["ac"];
    if (ct == "log" && (ac == "basic" || ac == "window_log")) {
        call.type = ac == "basic" ? 14 : 15;
        checkReport(call);
    } else {
        routeEncrypted(call);
    }
    // The type has to be settled by now, since the lookup of a reply depends on it. Decryption and
    // digest checks are done before the lock is taken.
    const int type = call.type;
    std::optional<HttpReply> reply;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
        callsChanged_.notify_all();
        const auto found = replies_.find(type);
        if (found != replies_.end()) {
            // The reply is copied out so that the lock is released before cannedData runs, which
            // may take it again. The lookup comes before the default cases, so a test can also
            // replace the replies to reports and, with type -1, to unrecognised requests.
            reply = found->second;
        }
    }
    if (reply) {
        return *reply;
    }
    if (type == 14 || type == 15) {
        return jsonReply(foundation::Dictionary{});
    }
    if (type < 0) {
        return jsonReply(foundation::Dictionary{
            {"code", 1}, {"data", foundation::Dictionary{{"message", "unknown request"}}}});
    }
    return jsonReply(foundation::Dictionary{{"code", 0}, {"data", cannedData(type)}});
}

// Fills in the validity flags, the decrypted value and the type. A failed check does not stop the
// routing: the request is still given a type and answered, and the test reads the flags from the
// recorded call.
void FakePlatformApiServer::routeEncrypted(PlatformApiCall& call) {
    const Cipher cipher = cipherOfSeed(call.query["s"]);
    const auto k = QAESHelper::AES128Decrypt(call.query["k"], cipher.key, cipher.iv);
    call.keyValid = k && *k == fromId_ + "|" + gameId_;
    std::optional<std::string> parameter;
    for (const char* name : {"u", "p", "id", ""}) {
        // The first name present wins, in the order listed. count is used because operator[] would
        // insert the name and make it look as if it had been sent.
        if (!parameter && call.query.count(name) > 0) {
            parameter = name;
        }
    }
    if (parameter) {
        if (const auto plain = QAESHelper::AES128Decrypt(call.query[*parameter], cipher.key, cipher.iv)) {
            // The search runs from the end because the value may itself contain bars: "a|b|D"
            // gives the value "a|b" and the identifier "D". Without any bar, value stays empty and
            // the identifier is not checked.
            const std::size_t bar = plain->rfind('|');
            if (bar != std::string::npos) {
                call.value = plain->substr(0, bar);
                call.deviceIdentifierValid = plain->substr(bar + 1) == call.query["idfa"];
            }
        }
    }
    // An empty second string matches requests sent without ac, which the lookup has turned into an
    // empty entry. The user actions reset and sendyzm are not listed, because their type depends
    // on the decrypted value.
    static const std::map<std::pair<std::string, std::string>, int> types = {
        {{"user", "init_login"}, 0},
        {{"user", "init3"}, 1},
        {{"app", "app_detail"}, 2},
        {{"app", "app_list"}, 3},
        {{"onlineservice", "show_service"}, 4},
        {{"user", "changepwd"}, 5},
        {{"onlineservice", "get_page"}, 9},
        {{"user", "init_register"}, 10},
        {{"user", "resetpwd"}, 13},
        {{"alipay_n", "index"}, 16},
        {{"tenpay", ""}, 17},
        {{"chinapay", ""}, 18},
        {{"pay", "shengfutong"}, 19},
        {{"yeepay", ""}, 20},
        {{"szfpay", ""}, 21},
        {{"pay", "wechat"}, 22},
    };
    const std::string& ct = call.query["ct"];
    const std::string& ac = call.query["ac"];
    const auto fields = call.value ? split(*call.value, '|') : std::vector<std::string>{};
    if (ct == "user" && ac == "reset") {
        // Recovery, binding and unbinding share the action; the value's fourth field tells them apart.
        const std::string mode = fields.size() > 3 ? fields[3] : "";
        // A value "a|b|c|1" has "1" as its fourth field and gives type 7. With fewer than four
        // fields, or when nothing was decrypted, the mode is empty and the type is 11.
        call.type = mode == "1" ? 7 : (mode == "2" ? 8 : 11);
    } else if (ct == "user" && ac == "sendyzm") {
        // Three fields, as in "a|b|c", give type 12. Any other number gives 6, including none when
        // the value could not be decrypted.
        call.type = fields.size() == 3 ? 12 : 6;
    } else {
        const auto found = types.find({ct, ac});
        call.type = found == types.end() ? -1 : found->second;
    }
}

// Relies on answer having set the type to 14 or 15. The digest flag starts out false and becomes
// true only when k equals the digest computed here.
void FakePlatformApiServer::checkReport(PlatformApiCall& call) {
    auto& q = call.query;
    if (call.type == 14) {
        // Every part comes from the request itself. A missing parameter counts as an empty string,
        // but its '#' remains.
        const std::string expected = PublicKit::md5(q["uid"] + "#" + q["from_id"] + "#" + q["app_id"] + "#" +
                                                    q["mobile"] + "#" + q["timestamp"]);
        call.reportDigestValid = q["k"] == expected;
        return;
    }
    const auto json = foundation::Json::parse(q["s"]);
    // Text that does not parse leaves reportJson at its default and the digest marked as not
    // matching.
    if (!json) {
        return;
    }
    call.reportJson = *json;
    // The middle part is the server's own gameId_, not something the request sent, so a report
    // signed for another game does not match.
    const std::string expected = PublicKit::md5((*json)["from_id"].stringValue() + "#" + gameId_ + "#" +
                                                (*json)["timestamp"].stringValue());
    call.reportDigestValid = q["k"] == expected;
}

}  // namespace testsupport
