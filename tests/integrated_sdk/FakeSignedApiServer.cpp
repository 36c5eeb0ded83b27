/*
 * Plays the signed platform API on a loopback server and keeps a record of each request it gets.
 * The routes all lead to answer, which checks the signature, picks the reply by "ac", stores the
 * call and wakes waiting tests. The test's side sets replies and reads calls through the other
 * methods, and mutex_ guards the state the two sides share. A held request stays inside answer
 * until the destructor sets stopping_.
 */
#include "tests/integrated_sdk/FakeSignedApiServer.h"

#include <openssl/evp.h>

#include <chrono>

#include "runtime/foundation/Hex.h"
#include "runtime/foundation/Json.h"

namespace testsupport {

namespace {

std::string md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest sets length to the digest's real size, 16 bytes for MD5, so 32 hex digits come
    // out and the rest of the larger buffer is left alone.
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    return foundation::Hex::encode(std::string_view(reinterpret_cast<const char*>(digest), length));
}

// Strict about case as well as length: 32 digits with one "A" among them fail.
bool isLowerHex32(const std::string& text) {
    if (text.size() != 32) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

HttpReply jsonReply(const foundation::Value& value, int status = 200) {
    HttpReply reply;
    reply.status = status;
    reply.headers = {{"Content-Type", "application/json"}};
    reply.body = foundation::Json::serialize(value);
    return reply;
}

}  // namespace

std::vector<std::string> SignedApiCall::parameterNames() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : request.queryParameters) {
        names.push_back(name);
    }
    return names;
}

std::string SignedApiCall::parameter(const std::string& name) const {
    // The marker keeps an absent parameter apart from one that was sent empty, which reads "".
    return request.queryValue(name).value_or("<missing>");
}

FakeSignedApiServer::FakeSignedApiServer(std::string orderSignSalt, std::string requestSignSalt,
                                         std::uint16_t port)
    : orderSignSalt_(std::move(orderSignSalt)), requestSignSalt_(std::move(requestSignSalt)), http_(port) {
    // Two methods times two paths make four routes with one handler. The handlers capture this, so
    // the object has to stay where it is; its copy operations are deleted.
    for (const char* method : {"GET", "POST"}) {
        for (const char* path : {"/platform_api/", "/platform_api/index.php"}) {
            http_.on(method, path, [this](const HttpRequest& request) { return answer(request); });
        }
    }
}

FakeSignedApiServer::~FakeSignedApiServer() {
    {
        // The flag changes under the mutex, so a handler cannot check it, miss the change and then
        // sleep through the notification. http_ is destroyed after this body but before the other
        // members, so the woken handlers still find them.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // The connections it holds end before the server waits for them.
    callsChanged_.notify_all();
}

foundation::Value FakeSignedApiServer::cannedReply(const std::string& ac) {
    if (ac == "make_order") {
        return foundation::Dictionary{{"state", true}, {"order_id", "Q123"}, {"msg", ""}};
    }
    if (ac == "notice") {
        // Reads as a confirmed login without an announcement: the inner "state" confirms the user,
        // the outer one says there is nothing to show.
        return foundation::Dictionary{
            {"forbid", false},
            {"msg", ""},
            {"info",
             foundation::Dictionary{{"state", true}, {"uid", "10001"}, {"sn", "sn1"}, {"ts", "1700000000"}}},
            {"state", false},
            {"data", foundation::Dictionary{{"title", ""}, {"content", ""}}},
        };
    }
    if (ac == "income_way") {
        return foundation::Dictionary{{"state", true},
                                      {"data", foundation::Dictionary{{"income_way", "qel"}}}};
    }
    // Any other kind, such as "stat" or "active", just succeeds.
    return foundation::Dictionary{{"state", true}};
}

void FakeSignedApiServer::setReply(const std::string& ac, HttpReply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The reply stays until another replaces it; it is not used up by one request.
    replies_[ac] = std::move(reply);
}

void FakeSignedApiServer::setJsonReply(const std::string& ac, const foundation::Value& reply, int status) {
    setReply(ac, jsonReply(reply, status));
}

void FakeSignedApiServer::dropConnection(const std::string& ac) {
    HttpReply reply;
    reply.body = R"({"state":true,"order_id":"Q123"})";
    // Sends 3 of the body's 32 bytes.
    reply.bodyBytesSent = 3;
    setReply(ac, std::move(reply));
}

void FakeSignedApiServer::holdReplies(const std::string& ac) {
    std::lock_guard<std::mutex> lock(mutex_);
    heldKinds_.insert(ac);
}

std::vector<SignedApiCall> FakeSignedApiServer::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<SignedApiCall> FakeSignedApiServer::callsFor(const std::string& ac) const {
    std::vector<SignedApiCall> matching;
    // calls() takes the lock itself and returns a copy; taking mutex_ here as well would deadlock,
    // as it is not recursive.
    for (auto& call : calls()) {
        if (call.ac == ac) {
            matching.push_back(call);
        }
    }
    return matching;
}

bool FakeSignedApiServer::waitForCalls(std::size_t count) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counts requests of every kind, held ones too, and gives up with false after 10 seconds.
    return callsChanged_.wait_for(lock, std::chrono::seconds(10), [&] { return calls_.size() >= count; });
}

HttpReply FakeSignedApiServer::answer(const HttpRequest& request) {
    SignedApiCall call;
    call.request = request;
    call.ac = request.queryValue("ac").value_or("");
    const std::string key = request.queryValue("key").value_or("");
    const std::string sign = request.queryValue("sign").value_or("");
    // Only "make_order" is signed with the order salt; every other kind, an empty "ac" included,
    // uses the request salt.
    const std::string& salt = call.ac == "make_order" ? orderSignSalt_ : requestSignSalt_;
    call.signatureValid = isLowerHex32(key) && sign == md5Hex(key + salt);
    call.saltsHidden = request.target.find(orderSignSalt_) == std::string::npos &&
                       request.target.find(requestSignSalt_) == std::string::npos &&
                       request.body.find(orderSignSalt_) == std::string::npos &&
                       request.body.find(requestSignSalt_) == std::string::npos;

    HttpReply reply = jsonReply(cannedReply(call.ac));
    // Copied because call is moved into calls_ before the held kinds are looked up.
    const std::string ac = call.ac;
    std::unique_lock<std::mutex> lock(mutex_);
    if (const auto found = replies_.find(ac); found != replies_.end()) {
        reply = found->second;
    }
    // Recorded before the hold, so waitForCalls also sees a request that is never answered.
    calls_.push_back(std::move(call));
    callsChanged_.notify_all();
    if (heldKinds_.count(ac) != 0) {
        // The wait releases mutex_, so tests can still read calls and set replies meanwhile.
        callsChanged_.wait(lock, [this] { return stopping_; });
        // What a hung server writes at last, if anything: the client has long given up.
        reply.dropConnection = true;
    }
    return reply;
}

}  // namespace testsupport
