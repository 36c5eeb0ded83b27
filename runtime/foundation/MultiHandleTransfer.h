#pragma once

#include <curl/curl.h>

#include <functional>

namespace foundation {

// Runs a prepared easy handle to its end on the calling thread, as curl_easy_perform does, on a
// multi handle that holds nothing else, so that a stop can wake it: `stopped` is asked each time
// the poll wakes, and a stop ends the transfer with CURLE_ABORTED_BY_CALLBACK. The poll also
// wakes when `wakeFd` (non-blocking; -1 for none) turns readable, and empties it; otherwise the
// poll looks at `stopped` at least once a second.
CURLcode performOnOwnMultiHandle(CURLM* multi, CURL* easy, const std::function<bool()>& stopped,
                                 int wakeFd = -1);

// Reads a non-blocking wake descriptor until it is empty.
void emptyWakeDescriptor(int fd);

}  // namespace foundation
