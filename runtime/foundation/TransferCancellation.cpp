#include "runtime/foundation/TransferCancellation.h"

#include "runtime/foundation/MultiHandleTransfer.h"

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
    const CURLcode result = performOnOwnMultiHandle(multi, easy, [this] { return isCancelled(); });
    {
        std::lock_guard lock(mutex_);
        running_ = nullptr;
    }
    curl_multi_cleanup(multi);
    return result;
}

}  // namespace foundation
