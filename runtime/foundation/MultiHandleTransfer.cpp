/*
 * Drives one easy handle on a multi handle until it finishes, a stop is asked for or libcurl
 * fails, sleeping in curl_multi_poll between steps. A wake descriptor can cut that sleep short and
 * is emptied afterwards, or the next poll would return at once.
 */
#include "runtime/foundation/MultiHandleTransfer.h"

#include <unistd.h>

namespace foundation {

namespace {

constexpr int kLongestPollMs = 1000;

}  // namespace

void emptyWakeDescriptor(int fd) {
    char bytes[64];
    // A negative descriptor is not read at all; otherwise the loop ends when read finds nothing
    // more or fails.
    while (fd >= 0 && read(fd, bytes, sizeof bytes) > 0) {
    }
}

CURLcode performOnOwnMultiHandle(CURLM* multi, CURL* easy, const std::function<bool()>& stopped, int wakeFd) {
    if (stopped()) {
        return CURLE_ABORTED_BY_CALLBACK;
    }
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        return CURLE_FAILED_INIT;
    }
    // Stays the result when the loop ends because of stopped().
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    bool done = false;
    while (!done && !stopped()) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) {
                // Copied now, because the message does not outlive the handle's removal below.
                result = message->data.result;
                done = true;
            }
        }
        if (done) {
            break;
        }
        curl_waitfd wake{};
        wake.fd = wakeFd;
        wake.events = CURL_WAIT_POLLIN;
        const bool watchesWake = wakeFd >= 0;
        curl_multi_poll(multi, watchesWake ? &wake : nullptr, watchesWake ? 1 : 0, kLongestPollMs, nullptr);
        if (watchesWake && (wake.revents & CURL_WAIT_POLLIN) != 0) {
            emptyWakeDescriptor(wakeFd);
        }
    }
    // Reached on every way out of the loop, so the caller gets back an easy handle that is
    // detached.
    curl_multi_remove_handle(multi, easy);
    return result;
}

}  // namespace foundation
