#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// The asset update's server on 127.0.0.1 and an ephemeral port: version files and packages by
// path, each with its own way of answering, on threads of its own. It counts requests by path,
// and can hold a package's reply until the test releases it (a stalled transfer).
class AssetUpdateServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        // Without a length the body ends when the connection closes (libcurl reports a total of 0).
        bool withLength = true;
        // The body goes out in this many writes, a little apart, so the client sees progress.
        int pieces = 4;
        // The headers go out, then nothing until releaseHeld() or the server's end.
        bool held = false;
    };

    AssetUpdateServer();
    ~AssetUpdateServer();
    AssetUpdateServer(const AssetUpdateServer&) = delete;
    AssetUpdateServer& operator=(const AssetUpdateServer&) = delete;

    // "http://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path) const;
    void serve(const std::string& path, Reply reply);
    int requestCount(const std::string& path) const;
    // Waits in real time until the path was asked for `count` times; false after 10 s.
    bool waitForRequests(const std::string& path, int count) const;
    void releaseHeld();

private:
    void acceptLoop();
    void answer(int socket);

    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::thread m_acceptThread;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, Reply> m_replies;
    std::map<std::string, int> m_requestCounts;
    std::vector<std::thread> m_connections;
    bool m_released = false;
    bool m_stopping = false;
};

}  // namespace testsupport
