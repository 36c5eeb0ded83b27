/*
 * Runs an HTTP server on loopback with one accepting thread and one thread per connection.
 * acceptLoop gives every accepted socket to serve, which reads a request, records it, waits at the
 * gate and sends what answer takes from the handler table. mutex_ guards the handlers, the request
 * log, the gate and the connection list, while changed_ announces both new requests and an opened
 * gate. Handlers run on connection threads without the lock. Shutdown first ends the accepting,
 * then the reading, and closes each socket after its thread is joined.
 */
#include "tests/support/http/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "tests/support/http/HttpConnection.h"

namespace testsupport {

namespace {

// perror reads errno, so this has to be called directly after the failing call.
[[noreturn]] void failSetUp(const char* what) {
    std::perror(what);
    std::abort();
}

// A listening socket on 127.0.0.1 with `port`, or one the system picks when it is 0; the port
// comes back in `port`.
int listenOnLoopback(std::uint16_t& port) {
    int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        failSetUp("loopback server: socket");
    }
    if (port != 0) {
        // A fixed port is taken again right after a restart, while the old connections linger.
        int reuse = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        failSetUp("loopback server: bind");
    }
    // With port 0 the system chose the number during bind, and only getsockname reveals it.
    socklen_t length = sizeof address;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        failSetUp("loopback server: getsockname");
    }
    port = ntohs(address.sin_port);
    return socket;
}

}  // namespace

// port_ goes in by reference and comes back as the port really bound, which url() relies on.
LoopbackHttpServer::LoopbackHttpServer(std::uint16_t port) : port_(port) {
    listener_ = listenOnLoopback(port_);
    if (::listen(listener_, 64) != 0) {
        failSetUp("loopback server: listen");
    }
    wakeUp_ = ::eventfd(0, EFD_CLOEXEC);
    if (wakeUp_ < 0) {
        failSetUp("loopback server: eventfd");
    }
    // Started last, because the loop uses both descriptors at once and a connection may arrive
    // immediately.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Set before any join, or a thread streaming an endless body to a reading peer would never
    // finish.
    endlessBodiesEnd_ = true;
    {
        // Changing the flags under the mutex keeps a thread that is just about to wait at the gate
        // from missing the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        held_ = false;
    }
    changed_.notify_all();
    // An eventfd takes an 8-byte integer; a non-zero value makes it readable and wakes the poll in
    // acceptLoop.
    std::uint64_t one = 1;
    ssize_t written = ::write(wakeUp_, &one, sizeof one);
    (void)written;
    // Once this thread is gone no connection can be added, so the list taken below is complete.
    acceptThread_.join();

    std::vector<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard lock(mutex_);
        // The list is moved out so that the joins run without the mutex, which the connection
        // threads still need to record and answer requests.
        connections.swap(connections_);
        // A peer that never finishes its request must not keep the test from ending: its reader
        // sees the end of the stream. Only the reading side is shut, so that a request that was
        // held until now still gets its reply written.
        for (auto& connection : connections) {
            ::shutdown(connection->socket, SHUT_RD);
        }
    }
    for (auto& connection : connections) {
        // Closing only after the join keeps the descriptor number from being reused while the
        // thread still works with it.
        connection->thread.join();
        ::close(connection->socket);
    }
    ::close(listener_);
    ::close(wakeUp_);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LoopbackHttpServer::unreachableUrl(const std::string& path) {
    // A port the system just handed out and nobody listens on: connecting is refused.
    std::uint16_t port = 0;
    int socket = listenOnLoopback(port);
    ::close(socket);
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void LoopbackHttpServer::on(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[{method, path}] = std::move(handler);
}

void LoopbackHttpServer::reply(const std::string& method, const std::string& path, HttpReply reply) {
    // The handler owns its reply and returns a copy for each request.
    on(method, path, [reply = std::move(reply)](const HttpRequest&) { return reply; });
}

std::vector<HttpRequest> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t LoopbackHttpServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void LoopbackHttpServer::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// Counts what is in the log now, so clearRequests starts the count again. Requests that are
// already there satisfy the wait at once.
bool LoopbackHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void LoopbackHttpServer::holdRequests() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void LoopbackHttpServer::releaseRequests() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
}

void LoopbackHttpServer::acceptLoop() {
    for (;;) {
        pollfd watched[2] = {{listener_, POLLIN, 0}, {wakeUp_, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Checked before the listener, so a stop wins over a client that is waiting to be
        // accepted.
        if (watched[1].revents != 0) {
            return;
        }
        int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            continue;
        }
        // Must come before the lock: it takes mutex_ itself, and a std::mutex cannot be locked
        // twice by one thread.
        reapFinishedConnections();
        std::lock_guard lock(mutex_);
        auto connection = std::make_unique<Connection>();
        connection->socket = socket;
        connection->number = ++acceptedCount_;
        // The reference stays valid while the vector grows, since only the owning pointers move
        // and the Connection stays in place on the heap.
        Connection& served = *connection;
        connections_.push_back(std::move(connection));
        served.thread = std::thread([this, &served] { serve(served); });
    }
}

// Runs when a new connection is accepted, so a finished one keeps its thread and socket until then
// or until the destructor. The joins happen outside the lock and are short, because `finished` is
// the last thing serve sets.
void LoopbackHttpServer::reapFinishedConnections() {
    std::vector<std::unique_ptr<Connection>> finished;
    {
        std::lock_guard lock(mutex_);
        for (auto it = connections_.begin(); it != connections_.end();) {
            if ((*it)->finished) {
                finished.push_back(std::move(*it));
                it = connections_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& connection : finished) {
        connection->thread.join();
        ::close(connection->socket);
    }
}

void LoopbackHttpServer::serve(Connection& connection) {
    HttpConnection http(connection.socket, endlessBodiesEnd_);
    while (std::optional<HttpRequest> request = http.readRequest()) {
        request->connection = connection.number;
        {
            std::unique_lock lock(mutex_);
            // Recorded before the gate, so waitForRequests also sees requests that are still held.
            requests_.push_back(*request);
            changed_.notify_all();
            changed_.wait(lock, [this] { return !held_ || stopping_; });
        }
        const HttpReply reply = answer(*request);
        // The order matters: a dropped connection ends here before anything is written.
        if (reply.dropConnection || !http.writeReply(reply, request->method == "HEAD") ||
            !reply.keepConnection) {
            break;
        }
    }
    // Half-close so the peer reads the whole reply before it sees the end.
    ::shutdown(connection.socket, SHUT_WR);
    connection.finished = true;
}

HttpReply LoopbackHttpServer::answer(const HttpRequest& request) {
    // A copy taken under the lock lets the handler run without it, so a handler may itself call
    // the server, and a replacement registered meanwhile does not disturb it.
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // The method is part of the key, so a HEAD request does not find a GET handler.
        auto found = handlers_.find({request.method, request.path});
        if (found != handlers_.end()) {
            handler = found->second;
        }
    }
    if (!handler) {
        return HttpReply{404, {}, "no handler for " + request.method + " " + request.path, {}};
    }
    // An exception leaving a connection thread would terminate the whole test program; as a 500
    // its message reaches the client.
    try {
        return handler(request);
    } catch (const std::exception& error) {
        return HttpReply{500, {}, std::string("handler failed: ") + error.what(), {}};
    }
}

}  // namespace testsupport
