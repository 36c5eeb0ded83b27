#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/http/HttpReply.h"
#include "tests/support/http/HttpRequest.h"

namespace testsupport {

// An HTTP server on 127.0.0.1 and an ephemeral port, on its own threads, for tests that speak
// HTTP through the real client. Tests register a handler per method and path, read back every
// request it received, and can hold requests at a gate to see what queues up behind them.
// It starts in the constructor and stops (releasing the gate) in the destructor.
class LoopbackHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    // A fixed port is for programs a person points a client at; tests keep the ephemeral one.
    explicit LoopbackHttpServer(std::uint16_t port = 0);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path = "") const;
    // A URL on a loopback port nothing listens on: connections to it are refused.
    static std::string unreachableUrl(const std::string& path = "");

    // The handler for requests of that method to that path (the target before "?"); a later
    // registration replaces an earlier one. Requests nobody handles get a 404.
    void on(const std::string& method, const std::string& path, Handler handler);
    void reply(const std::string& method, const std::string& path, HttpReply reply);

    // Every request received so far, in order of arrival.
    std::vector<HttpRequest> requests() const;
    std::size_t requestCount() const;
    void clearRequests();
    // Waits in real time until at least `count` requests have arrived: the client under test
    // may be a worker thread. False when the time-out passed first.
    bool waitForRequests(std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // While held, requests are recorded as they arrive but not answered until release.
    void holdRequests();
    void releaseRequests();

private:
    struct Connection {
        int socket = -1;
        std::size_t number = 0;
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    void acceptLoop();
    void serve(Connection& connection);
    HttpReply answer(const HttpRequest& request);
    void reapFinishedConnections();

    int listener_ = -1;
    int wakeUp_ = -1;  // eventfd that ends the accept loop
    std::uint16_t port_ = 0;
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
    std::vector<HttpRequest> requests_;
    bool held_ = false;
    bool stopping_ = false;
    std::atomic<bool> endlessBodiesEnd_{false};
    std::vector<std::unique_ptr<Connection>> connections_;
    std::size_t acceptedCount_ = 0;
};

}  // namespace testsupport
