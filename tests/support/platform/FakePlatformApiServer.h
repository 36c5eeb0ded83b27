#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/foundation/Value.h"
#include "tests/support/http/HttpReply.h"
#include "tests/support/http/HttpRequest.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace testsupport {

// One request as the platform's server understood it.
struct PlatformApiCall {
    HttpRequest request;
    // The request type the server routed it to; -1 when it recognised none.
    int type = -1;
    std::map<std::string, std::string> query;  // percent-decoded
    // Encrypted requests: k decrypted and equal to "fromId|gameId"; the value before "|D" and
    // whether D equals idfa.
    bool keyValid = false;
    std::optional<std::string> value;
    bool deviceIdentifierValid = false;
    // The value's fields between its "|" separators (an order's fields); empty without a value.
    std::vector<std::string> valueFields() const;
    // Reports: the digest k matched what the server computes.
    bool reportDigestValid = false;
    foundation::Value reportJson;  // window_log's "s"
};

// The platform's API server for one test, on 127.0.0.1: "/api.php" takes the encrypted requests
// and the reports, the init reply's feature URLs are served beside it. Every request type has a
// canned success reply; a test replaces any of them with a failure or a raw reply.
class FakePlatformApiServer {
public:
    // Port 0: one the system picks.
    FakePlatformApiServer(std::string fromId, std::string gameId, std::uint16_t port = 0);

    std::string apiRootUrl() const { return http_.url("/api.php"); }
    std::string url(const std::string& path) const { return http_.url(path); }
    LoopbackHttpServer& http() { return http_; }

    // The canned reply's "data" of a type, with code 0.
    foundation::Value cannedData(int type) const;
    // A reply {"code": code, "data": data} for the type.
    void setReplyData(int type, foundation::Value data, foundation::Value code = 0);
    // The gift-pack addresses (types 25-29) answer bare JSON, without the code and data.
    void setGiftPackReply(int type, const foundation::Value& body);
    // The list addresses (types 25 and 26) by page: page "p" answers the p-th body, a page past
    // them the canned empty list.
    void setGiftPackPages(int type, std::vector<foundation::Value> pages);
    // A claimable list's page of packs numbered from first ("礼包1"...), valid for years.
    static foundation::Value claimableGiftPackPage(int first, int count);
    // Any reply at all (status, raw body, a dropped connection) for the type.
    void setRawReply(int type, HttpReply reply);
    // The init reply's payment ways, by name in the order listed, with ids from 1 and the prompt.
    void setPaymentWays(const std::vector<std::string>& names, const std::string& prompt);
    // The init reply's notice.
    void setNotice(foundation::Value notice);
    // The key the Alipay order reply delivers (encrypted under the reply's own seed).
    void setAlipayPublicKey(std::string key) { alipayPublicKey_ = std::move(key); }

    std::vector<PlatformApiCall> calls() const;
    std::vector<PlatformApiCall> callsOfType(int type) const;
    // Waits in real time until the server has handled that many requests.
    bool waitForCalls(std::size_t count) const;

    // The seed the server encrypts payment replies with.
    static constexpr const char* replySeed = "abcdefghij";

private:
    HttpReply answer(const HttpRequest& request);
    HttpReply answerGiftPack(const HttpRequest& request, int type);
    void routeEncrypted(PlatformApiCall& call);
    void checkReport(PlatformApiCall& call);
    foundation::Value initData() const;

    std::string fromId_;
    std::string gameId_;
    std::string alipayPublicKey_;
    mutable std::mutex mutex_;
    mutable std::condition_variable callsChanged_;
    std::vector<PlatformApiCall> calls_;
    std::map<int, HttpReply> replies_;
    std::map<int, std::vector<foundation::Value>> giftPackPages_;
    foundation::Value notice_;
    // Last, so that it stops answering before the state its handlers read is gone.
    LoopbackHttpServer http_;
};

}  // namespace testsupport
