#pragma once

#include "runtime/foundation/HttpClient.h"

namespace foundation {

// NSData's dataWithContentsOfURL: and NSURLConnection's sendSynchronousRequest: a transfer on
// the calling thread, which waits for it. The request's time-out bounds the wait, connection
// included, so the caller chooses how long a slow host may hold it; a stop request
// (BlockingTransferStop) ends the wait, as a failure. Same rules as HttpClient: http and https
// only, no redirects, certificates and host names verified, a body past the request's limit is a
// failure.
class SynchronousHttpClient {
public:
    static HttpClientResponse send(const HttpClientRequest& request);
};

}  // namespace foundation
