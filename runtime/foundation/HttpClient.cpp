/*
 * Runs HTTP requests on one libcurl worker thread and hands the replies back on the main run loop.
 * start files the completion in pending_ and queues a command; the worker performs the transfer
 * and posts a copy of the response, and deliver matches it to its completion by id. pending_ has
 * no lock, so start, cancel, cancelAll and pendingCount belong on the main thread, where deliver
 * runs. Cancelling takes effect at once in pending_, whatever the worker is still doing.
 */
#include "runtime/foundation/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <variant>

#include "runtime/foundation/HttpTransferOptions.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"

namespace foundation {

namespace {

// One request's state while curl works on it. curl keeps pointers into it, so it lives on the heap
// at a fixed address until release has detached the handle.
struct Transfer {
    explicit Transfer(std::size_t maxReplyBytes) : replyBody(maxReplyBytes) {}

    HttpRequestId id = 0;
    std::string urlWithoutQuery;  // for the log: a query may carry account data
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // the request body must outlive the transfer
    LimitedReplyBody replyBody;
    HttpClientResponse response;
};

// The static's initialiser runs once even if several threads arrive together; a failure is logged
// that one time.
void initialiseCurlOnce() {
    static const bool initialised = [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_ALL);
        if (code != CURLE_OK) {
            Log::format("HttpClient: libcurl set-up failed: %s", curl_easy_strerror(code));
        }
        return code == CURLE_OK;
    }();
    (void)initialised;
}

}  // namespace

// Owns the multi handle; only its thread touches curl. The main thread hands it new requests and
// cancellations through a locked queue and wakes it.
class HttpClient::Worker {
public:
    explicit Worker(HttpClient& owner) : owner_(owner) {
        initialiseCurlOnce();
        multi_ = curl_multi_init();
        // Started in the body, not in the initialiser list: run uses multi_ and members declared
        // after thread_, which must all exist by then.
        thread_ = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Without the wake-up the join could wait out the poll's full second. Only after the join
        // may this thread touch transfers_, and the easy handles have to leave multi_ before it is
        // cleaned up.
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& [id, transfer] : transfers_) {
            release(*transfer);
        }
        curl_multi_cleanup(multi_);
    }

    void add(HttpRequestId id, HttpClientRequest request) {
        {
            std::lock_guard lock(mutex_);
            commands_.push_back(Start{id, std::move(request)});
        }
        // curl_multi_wakeup may be called from another thread. It also cuts short a poll that
        // hasn't begun yet, so a command queued just before the poll doesn't wait.
        curl_multi_wakeup(multi_);
    }

    void cancel(HttpRequestId id) {
        {
            std::lock_guard lock(mutex_);
            commands_.push_back(Cancel{id});
        }
        curl_multi_wakeup(multi_);
    }

private:
    struct Start {
        HttpRequestId id;
        HttpClientRequest request;
    };
    struct Cancel {
        HttpRequestId id;
    };
    using Command = std::variant<Start, Cancel>;

    void run() {
        for (;;) {
            std::deque<Command> commands;
            {
                std::lock_guard lock(mutex_);
                // Stopping comes before the queue: commands still waiting are dropped.
                if (stopping_) {
                    return;
                }
                // The whole queue is taken under the lock and worked through without it, so
                // callers never wait for curl. Order is kept, so a request's start is handled
                // before its cancel.
                commands.swap(commands_);
            }
            for (auto& command : commands) {
                if (auto* start = std::get_if<Start>(&command)) {
                    begin(start->id, std::move(start->request));
                } else {
                    finishWithoutDelivery(std::get<Cancel>(command).id);
                }
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            collectFinished();
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    void begin(HttpRequestId id, HttpClientRequest request) {
        auto transfer = std::make_unique<Transfer>(request.maxReplyBytes);
        transfer->id = id;
        // "/login?id=7" is cut at index 6 to "/login"; without a "?" find gives npos and the whole
        // URL stays.
        transfer->urlWithoutQuery = request.url.substr(0, request.url.find('?'));
        transfer->body = std::move(request.body);
        transfer->easy = curl_easy_init();
        // The error is posted like any reply, so the completion still hears of it; the transfer
        // never enters transfers_.
        if (transfer->easy == nullptr) {
            transfer->response.error = "no libcurl handle";
            post(*transfer);
            return;
        }
        CURL* easy = transfer->easy;
        // 2.5 seconds become 2500 ms and fractions of a millisecond are dropped; zero and negative
        // values both give 0.
        const auto timeoutMs =
            static_cast<long>(request.timeoutSeconds > 0 ? request.timeoutSeconds * 1000 : 0);
        transfer->headers = applyHttpTransferOptions(easy, request, transfer->body, timeoutMs);
        collectReplyBody(easy, transfer->replyBody);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_multi_add_handle(multi_, easy);
        // Moving the unique_ptr leaves the Transfer where it is, so the pointers curl was given
        // stay valid.
        transfers_.emplace(id, std::move(transfer));
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Copied out because message can't be used once its handle is removed from multi_,
            // which finishWithoutDelivery does at the end of this pass.
            const CURLcode result = message->data.result;
            LimitedReplyBody& replyBody = transfer->replyBody;
            if (result == CURLE_OK) {
                transfer->response.body = std::move(replyBody.bytes);
            } else {
                // What arrived of a failed transfer is no reply: nobody may take it for one.
                transfer->response.error = replyBody.limit.errorText(result);
                if (replyBody.limit.ended(result)) {
                    Log::format("HttpClient: %s was given up: %s", transfer->urlWithoutQuery.c_str(),
                                transfer->response.error.c_str());
                }
            }
            // Stays 0 when no response arrived. A connection that breaks halfway can give a status
            // of 200 together with an error, so the status alone doesn't show success.
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            transfer->response.statusCode = static_cast<int>(status);
            // Posting comes first, since the next call destroys the transfer.
            post(*transfer);
            finishWithoutDelivery(transfer->id);
        }
    }

    // Called on the worker thread. The lambda carries its own copy of the response, as the
    // transfer is gone by the time the main loop runs it.
    void post(const Transfer& transfer) {
        HttpClient* owner = &owner_;
        RunLoop::main().post(
            [owner, id = transfer.id, response = transfer.response] { owner->deliver(id, response); });
    }

    // Serves finished transfers, after their post, and cancelled ones. An unknown id is normal: a
    // cancel can arrive after the transfer has ended.
    void finishWithoutDelivery(HttpRequestId id) {
        const auto found = transfers_.find(id);
        if (found == transfers_.end()) {
            return;
        }
        release(*found->second);
        transfers_.erase(found);
    }

    void release(Transfer& transfer) {
        if (transfer.easy != nullptr) {
            // The handle leaves multi_ before it is destroyed, and the header list is freed only
            // after the handle that used it.
            curl_multi_remove_handle(multi_, transfer.easy);
            curl_easy_cleanup(transfer.easy);
            transfer.easy = nullptr;
        }
        curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
    }

    HttpClient& owner_;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    // Guards commands_ and stopping_, the only members both threads change.
    std::mutex mutex_;
    std::deque<Command> commands_;
    bool stopping_ = false;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;  // worker thread only
};

HttpClient& HttpClient::shared() {
    // Lives for the whole process: singletons destroyed at exit may still call it.
    static HttpClient* client = new HttpClient();
    return *client;
}

HttpClient::HttpClient() : worker_(std::make_unique<Worker>(*this)) {}

HttpClient::~HttpClient() = default;

HttpRequestId HttpClient::start(HttpClientRequest request, Completion completion) {
    const HttpRequestId id = nextId_++;
    // Filed before the worker hears of the request, so the reply finds its completion.
    pending_.emplace(id, std::move(completion));
    worker_->add(id, std::move(request));
    return id;
}

void HttpClient::cancel(HttpRequestId id) {
    // The completion is dropped here and won't be called. Unknown, delivered or already cancelled
    // ids send the worker nothing.
    if (pending_.erase(id) > 0) {
        worker_->cancel(id);
    }
}

void HttpClient::cancelAll() {
    const auto cancelled = std::move(pending_);
    // A moved-from map isn't guaranteed to be empty, hence the clear.
    pending_.clear();
    for (const auto& [id, completion] : cancelled) {
        worker_->cancel(id);
    }
}

std::size_t HttpClient::pendingCount() const {
    return pending_.size();
}

void HttpClient::deliver(HttpRequestId id, const HttpClientResponse& response) {
    const auto found = pending_.find(id);
    if (found == pending_.end()) {
        return;  // cancelled while its reply was on the way
    }
    // Taken out and erased before the call, because the completion may itself start or cancel
    // requests and so change pending_. An empty completion is allowed; its reply is simply
    // dropped.
    Completion completion = std::move(found->second);
    pending_.erase(found);
    if (completion) {
        completion(response);
    }
}

}  // namespace foundation
