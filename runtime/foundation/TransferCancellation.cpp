#include "runtime/foundation/TransferCancellation.h"

namespace foundation {

void TransferCancellation::cancel() {
    cancelled_ = true;
    std::lock_guard lock(mutex_);
    if (running_ != nullptr) {
        curl_multi_wakeup(running_);
    }
}

int TransferCancellation::transferInfo(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<TransferCancellation*>(self)->isCancelled() ? 1 : 0;
}

CURLcode TransferCancellation::perform(CURL* easy) {
    CURLM* multi = curl_multi_init();
    if (multi == nullptr) {
        return CURLE_OUT_OF_MEMORY;
    }
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &TransferCancellation::transferInfo);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    {
        std::lock_guard lock(mutex_);
        running_ = multi;
    }
    // A cancel from here on wakes the poll; one that came before is seen by the first check.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    if (!isCancelled() && curl_multi_add_handle(multi, easy) == CURLM_OK) {
        bool done = false;
        while (!done && !isCancelled()) {
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    result = message->data.result;
                    done = true;
                }
            }
            if (!done) {
                curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
            }
        }
        curl_multi_remove_handle(multi, easy);
    }
    {
        std::lock_guard lock(mutex_);
        running_ = nullptr;
    }
    curl_multi_cleanup(multi);
    return result;
}

}  // namespace foundation
