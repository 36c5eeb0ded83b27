#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "runtime/foundation/Value.h"
#include "tests/support/http/HttpReply.h"
#include "tests/support/http/HttpRequest.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace testsupport {

// One signed request as the platform API understood it.
struct SignedApiCall {
    HttpRequest request;  // raw target and the parameters decoded once, in order
    std::string ac;
    // key is 32 lower-case hex digits and sign == md5(key ‖ salt) with the salt of its kind.
    bool signatureValid = false;
    // Neither salt appears anywhere in the request.
    bool saltsHidden = false;

    std::vector<std::string> parameterNames() const;
    std::string parameter(const std::string& name) const;
};

// The signed platform API for one test on 127.0.0.1: "/platform_api/" and
// "/platform_api/index.php", routed by "ac". Each request kind answers its canned success
// reply until a test sets another (a raw status and body, an empty body, a cut transfer).
class FakeSignedApiServer {
public:
    // Port 0: one the system picks.
    FakeSignedApiServer(std::string orderSignSalt, std::string requestSignSalt, std::uint16_t port = 0);
    // Lets go of the requests it holds.
    ~FakeSignedApiServer();
    FakeSignedApiServer(const FakeSignedApiServer&) = delete;
    FakeSignedApiServer& operator=(const FakeSignedApiServer&) = delete;

    // B, ending in "/platform_api/".
    std::string baseUrl() const { return http_.url("/platform_api/"); }
    std::string payCheckUrl() const { return http_.url("/paycheck/confirm/QelPlay_Ios_New"); }
    LoopbackHttpServer& http() { return http_; }

    void setReply(const std::string& ac, HttpReply reply);
    void setJsonReply(const std::string& ac, const foundation::Value& reply, int status = 200);
    // A transfer that ends before the announced body: the client sees a failed connection.
    void dropConnection(const std::string& ac);
    // Requests of that kind are recorded as they come but never answered, as a server that hangs:
    // the client waits until its time-out (or gives up) and the server lets go only as it stops.
    void holdReplies(const std::string& ac);

    std::vector<SignedApiCall> calls() const;
    std::vector<SignedApiCall> callsFor(const std::string& ac) const;
    // Waits in real time until the server has handled that many requests.
    bool waitForCalls(std::size_t count) const;

    static foundation::Value cannedReply(const std::string& ac);

private:
    HttpReply answer(const HttpRequest& request);

    std::string orderSignSalt_;
    std::string requestSignSalt_;
    mutable std::mutex mutex_;
    mutable std::condition_variable callsChanged_;
    std::vector<SignedApiCall> calls_;
    std::map<std::string, HttpReply> replies_;
    std::set<std::string> heldKinds_;
    bool stopping_ = false;
    // Last, so that it stops answering before the state its handlers read is gone.
    LoopbackHttpServer http_;
};

}  // namespace testsupport
