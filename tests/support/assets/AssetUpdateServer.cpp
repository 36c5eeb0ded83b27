/*
 * Answers HTTP requests on the loopback interface from canned replies. One thread accepts
 * connections and gives each its own thread, which reads the request, counts it, copies the reply
 * for its path and sends it in pieces. m_mutex guards the replies, counts, connection list and
 * both flags; m_changed wakes waiters when a count or a flag changes. A test calls serve before
 * the client asks, since a path without a reply gets a 404.
 */
#include "tests/support/assets/AssetUpdateServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace testsupport {

namespace {

// send may take only part of the data, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a client that hung up into an error return instead of a SIGPIPE that would end the test
// process.
void sendAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

const char* reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

AssetUpdateServer::AssetUpdateServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname reads back which one, for url to use.
    address.sin_port = 0;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 16);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, because acceptLoop uses the listener at once.
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

AssetUpdateServer::~AssetUpdateServer() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_released = true;
    }
    // Wakes replies that are still held; without this, joining their threads below would never
    // end.
    m_changed.notify_all();
    // The accept thread is joined first, so m_connections can no longer grow while it is walked.
    // The lock is already released here, because the threads being joined take it themselves.
    m_acceptThread.join();
    ::close(m_listener);
    for (std::thread& connection : m_connections) {
        connection.join();
    }
}

std::string AssetUpdateServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void AssetUpdateServer::serve(const std::string& path, Reply reply) {
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
}

int AssetUpdateServer::requestCount(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_requestCounts.find(path);
    return found == m_requestCounts.end() ? 0 : found->second;
}

bool AssetUpdateServer::waitForRequests(const std::string& path, int count) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(10), [&] {
        const auto found = m_requestCounts.find(path);
        return found != m_requestCounts.end() && found->second >= count;
    });
}

void AssetUpdateServer::releaseHeld() {
    {
        std::lock_guard lock(m_mutex);
        // Stays set, so replies marked held that are requested later go out without waiting.
        m_released = true;
    }
    m_changed.notify_all();
}

void AssetUpdateServer::acceptLoop() {
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) {
                return;
            }
        }
        pollfd waiting{m_listener, POLLIN, 0};
        // The 50 ms limit brings the loop back to check m_stopping even when no client connects.
        if (::poll(&waiting, 1, 50) <= 0) {
            continue;
        }
        const int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket < 0) {
            continue;
        }
        std::lock_guard lock(m_mutex);
        m_connections.emplace_back([this, socket] { answer(socket); });
    }
}

void AssetUpdateServer::answer(int socket) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t received = ::recv(socket, buffer, sizeof buffer, 0);
        if (received <= 0) {
            ::close(socket);
            return;
        }
        request.append(buffer, static_cast<std::size_t>(received));
    }
    const std::size_t pathStart = request.find(' ') + 1;
    std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    // The query is cut off before counting and lookup: "GET /a.zip?v=2 HTTP/1.1" is treated as
    // "/a.zip".
    path = path.substr(0, path.find('?'));

    Reply reply;
    {
        std::lock_guard lock(m_mutex);
        ++m_requestCounts[path];
        const auto found = m_replies.find(path);
        if (found != m_replies.end()) {
            // A copy, so the reply can be sent without the lock, and a later serve does not change
            // one already under way.
            reply = found->second;
        } else {
            reply.status = 404;
            reply.body = "<html><body>not here</body></html>";
        }
    }
    m_changed.notify_all();

    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) + "\r\n";
    if (reply.withLength) {
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    sendAll(socket, head.data(), head.size());
    if (reply.held) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_released; });
    }
    const std::size_t pieces = static_cast<std::size_t>(std::max(1, reply.pieces));
    // Rounds up so that no bytes are left over: 10 bytes in 4 pieces gives a size of 3 and writes
    // of 3, 3, 3 and 1. Small bodies may need fewer writes, and an empty one skips the loop.
    const std::size_t pieceSize = (reply.body.size() + pieces - 1) / pieces;
    for (std::size_t offset = 0; offset < reply.body.size(); offset += pieceSize) {
        sendAll(socket, reply.body.data() + offset, std::min(pieceSize, reply.body.size() - offset));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::shutdown(socket, SHUT_WR);
    ::close(socket);
}

}  // namespace testsupport
