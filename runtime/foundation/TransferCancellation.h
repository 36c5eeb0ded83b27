#pragma once

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace foundation {

// A stop that another thread gives the blocking libcurl transfers of a worker. A transfer run
// by curl_easy_perform hears of a stop through its transfer-info callback only about once a
// second while the server sends nothing, so perform runs the transfer on a multi handle of its
// own that cancel wakes at once. Once cancelled it stays cancelled: a later transfer ends
// before it starts.
class TransferCancellation {
public:
    TransferCancellation() = default;
    TransferCancellation(const TransferCancellation&) = delete;
    TransferCancellation& operator=(const TransferCancellation&) = delete;

    // Any thread.
    void cancel();
    bool isCancelled() const { return cancelled_.load(); }

    // Runs the prepared easy handle to its end on the calling thread, as curl_easy_perform
    // does, and answers CURLE_ABORTED_BY_CALLBACK soon after cancel. It takes the handle's
    // transfer-info callback.
    CURLcode perform(CURL* easy);

private:
    static int transferInfo(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    CURLM* running_ = nullptr;  // the transfer's multi handle while perform runs
};

}  // namespace foundation
