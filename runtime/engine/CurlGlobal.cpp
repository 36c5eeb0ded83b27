/*
 * Runs libcurl's global set-up through call_once, so concurrent first callers wait for it; a
 * failure is logged and not retried.
 */
#include "CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

#include "CCCommon.h"

namespace cocos2d {

void ensureCurlGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_ALL);
        if (code != CURLE_OK) {
            CCLog("libcurl set-up failed: %s", curl_easy_strerror(code));
        }
    });
}

}  // namespace cocos2d
