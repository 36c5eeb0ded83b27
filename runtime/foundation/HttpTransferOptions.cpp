/*
 * Prepares a libcurl easy handle for one request and bounds the reply body it may take.
 * applyHttpTransferOptions sets the request side, while collectReplyBody attaches a buffer whose
 * ReplyLimit is asked before a block is stored. The limit works on the declared length and again
 * on the bytes that arrive; after the transfer the same ReplyLimit turns the result code into an
 * error text.
 */
#include "runtime/foundation/HttpTransferOptions.h"

#include <strings.h>

#include <algorithm>

namespace foundation {

curl_slist* applyHttpTransferOptions(CURL* easy, const HttpClientRequest& request, const std::string& body,
                                     long timeoutMs) {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for time-outs, which does not work in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl keeps only this pointer; the explicit size below lets a body with zero bytes
        // inside go out whole.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    sendOnlyIdempotentRequestsOnReusedConnections(easy, request.method);
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        headers = curl_slist_append(headers, line.c_str());
    }
    // curl would add "Expect: 100-continue" and, to a POST, a form content type nobody asked for.
    headers = curl_slist_append(headers, "Expect:");
    // Header names ignore case, so a caller's "content-type" counts too and is kept.
    const bool namesContentType =
        std::any_of(request.headers.begin(), request.headers.end(),
                    [](const auto& header) { return strcasecmp(header.first.c_str(), "Content-Type") == 0; });
    if (!namesContentType) {
        headers = curl_slist_append(headers, "Content-Type:");
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    return headers;
}

void sendOnlyIdempotentRequestsOnReusedConnections(CURL* easy, std::string_view method) {
    // The comparison is exact: "get" would count as not idempotent.
    const long unsafe = method == "GET" || method == "HEAD" ? 0L : 1L;
    // A fresh connection for the request, and none kept after it: a redirect followed within
    // the transfer would otherwise go out on the connection the first leg used.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, unsafe);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, unsafe);
}

void refuseDeclaredLengthAbove(CURL* easy, std::size_t maxBytes) {
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
}

bool ReplyLimit::admit(std::size_t bytes) {
    // taken never exceeds maxBytes, so this subtraction cannot wrap, as taken + bytes could. With
    // maxBytes 10 and taken 8, a block of 3 is refused (3 > 2) and taken stays 8; a later block of
    // 1 is refused too, because passed is set.
    if (passed || bytes > maxBytes - taken) {
        passed = true;
        return false;
    }
    taken += bytes;
    return true;
}

bool ReplyLimit::ended(CURLcode code) const {
    // A write error can have other causes, so it counts only when passed is set.
    return code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && passed);
}

std::string ReplyLimit::errorText(CURLcode code) const {
    if (ended(code)) {
        return "the reply is larger than " + std::to_string(maxBytes) + " bytes";
    }
    return curl_easy_strerror(code);
}

std::size_t LimitedReplyBody::append(char* data, std::size_t size, std::size_t count, void* self) {
    auto* body = static_cast<LimitedReplyBody*>(self);
    const std::size_t bytes = size * count;
    if (!body->limit.admit(bytes)) {
        // Taking 0 of a non-empty block makes libcurl abort; nothing of the refused block is
        // stored.
        return 0;
    }
    body->bytes.append(data, bytes);
    return bytes;
}

void collectReplyBody(CURL* easy, LimitedReplyBody& body) {
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &LimitedReplyBody::append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    refuseDeclaredLengthAbove(easy, body.limit.maxBytes);
}

}  // namespace foundation
