#include "runtime/foundation/BlockingTransferStop.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "runtime/foundation/MultiHandleTransfer.h"

namespace foundation {

namespace {

// Lock-free atomics, so that a signal handler on any thread may touch them.
std::atomic<bool> accepting{true};
std::atomic<bool> requested{false};
std::atomic<bool> cut{false};
std::atomic<int> wakeWriteEnd{-1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

// The wake pipe's read end, made once; its write end is published for the handlers. Both ends
// are non-blocking: a handler must never wait on a full pipe, which is awake already.
int wakeReadEnd() {
    static const int readEnd = [] {
        int ends[2];
        if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
            return -1;
        }
        wakeWriteEnd = ends[1];
        return ends[0];
    }();
    return readEnd;
}

}  // namespace

void BlockingTransferStop::request() {
    if (!accepting.load()) {
        return;
    }
    requested = true;
    if (const int writeEnd = wakeWriteEnd.load(); writeEnd >= 0) {
        const int savedErrno = errno;
        const char wake = 1;
        [[maybe_unused]] const ssize_t written = write(writeEnd, &wake, 1);
        errno = savedErrno;
    }
}

void BlockingTransferStop::clearForOrderlyStop() {
    accepting = false;
    requested = false;
    emptyWakeDescriptor(wakeReadEnd());
}

bool BlockingTransferStop::cutATransfer() {
    return cut.load();
}

void BlockingTransferStop::reset() {
    clearForOrderlyStop();
    cut = false;
    accepting = true;
}

CURLcode BlockingTransferStop::perform(CURL* easy) {
    CURLM* multi = curl_multi_init();
    if (multi == nullptr) {
        return CURLE_OUT_OF_MEMORY;
    }
    const CURLcode result = performOnOwnMultiHandle(
        multi, easy, [] { return requested.load(); }, wakeReadEnd());
    curl_multi_cleanup(multi);
    if (result == CURLE_ABORTED_BY_CALLBACK && requested.load()) {
        cut = true;
    }
    return result;
}

}  // namespace foundation
