#pragma once

#include <curl/curl.h>

namespace foundation {

// Lets a stop request reach a transfer that blocks the main thread: a synchronous request (the
// order the SDK must have numbered before it pays) waits for its reply up to its time-out, and
// the run loop that would see the stop can't turn meanwhile. A request wakes such a transfer at
// once and ends it as a failed one, and every blocking transfer that starts while the request
// stands fails before it connects; the stop path clears it before the orderly stop, whose own
// requests then run as usual. Requests come from signal handlers, which may take no lock and call
// nothing of libcurl: a request only sets a flag and writes a byte to a pipe that the transfer
// polls beside its sockets.
class BlockingTransferStop {
public:
    // Async-signal-safe. Does nothing once the stop path has cleared the stop.
    static void request();
    // Blocking transfers run to their end again, and later requests are ignored; for the orderly
    // stop.
    static void clearForOrderlyStop();
    // Whether a request cut a transfer short (or kept one from starting) since the last reset.
    static bool cutATransfer();
    // Takes requests again and forgets what was cut (a new run in the same process). The first
    // call makes the pipe: make it before a handler may request.
    static void reset();

    // Runs the prepared easy handle to its end on the calling thread, as curl_easy_perform does,
    // and answers CURLE_ABORTED_BY_CALLBACK at once after a request.
    static CURLcode perform(CURL* easy);
};

}  // namespace foundation
