/*
 * Checks the loopback server with real libcurl transfers, comparing what the client received with
 * what the server recorded. Every test starts its own server, scripts replies on it and calls
 * perform, which runs one transfer on a fresh handle with options the test adds. The later tests
 * put the client on a second thread to look at the server while a reply is held or still
 * streaming. They wait for a recorded request or for received bytes before acting, so they do not
 * depend on timing.
 */
#include "tests/support/http/LoopbackHttpServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/Waits.h"

namespace testsupport {
namespace {

// The libcurl result and the HTTP status are independent: a 500 can come with CURLE_OK, and a
// cut-off body gives 200 with CURLE_PARTIAL_FILE. The status stays 0 when no response arrived.
struct Transfer {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
};

// libcurl takes any result other than the number of bytes offered as a write error. The data has
// no terminating null, hence the explicit length.
size_t appendTo(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Request headers and a form that must live until the transfer is over.
struct Extras {
    curl_slist* headers = nullptr;
    curl_mime* form = nullptr;
};

// One libcurl transfer; `configure` adds the options a case needs.
Transfer perform(const std::string& url, const std::function<void(CURL*, Extras&)>& configure = {}) {
    Transfer transfer;
    CURL* curl = curl_easy_init();
    Extras extras;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Transfers also run on second threads, where libcurl's use of signals for time-outs would be
    // unsafe.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A server that never answers makes the test fail after ten seconds instead of hanging it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer.body);
    // Runs after the defaults, so a case can replace them, as the endless stream does with the
    // write function.
    if (configure) {
        configure(curl, extras);
    }
    // Set only now because `configure` builds the list; a null list leaves libcurl's own headers.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, extras.headers);
    transfer.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &transfer.status);
    // The handle goes first, since it still refers to the header list and the form. Both free
    // functions accept null.
    curl_easy_cleanup(curl);
    curl_slist_free_all(extras.headers);
    curl_mime_free(extras.form);
    return transfer;
}

TEST(LoopbackHttpServer, PostWithoutBodyKeepsRawQueryAndIsAnsweredAtOnce) {
    LoopbackHttpServer server;
    server.reply("POST", "/storage/get_avatar", HttpReply{200, {{"file_name", "diy_7_1"}}, "png", {}});

    // CURLOPT_CUSTOMREQUEST changes only the method word. The transfer otherwise stays a GET, so
    // it sends neither a body nor a Content-Length.
    Transfer transfer =
        perform(server.url("/storage/get_avatar?data=a+b/c==&name=x%26y&flag"),
                [](CURL* curl, Extras&) { curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "POST"); });

    ASSERT_EQ(transfer.code, CURLE_OK);
    EXPECT_EQ(transfer.status, 200);
    EXPECT_EQ(transfer.body, "png");
    ASSERT_EQ(server.requestCount(), 1u);
    HttpRequest request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/storage/get_avatar");
    // The raw query keeps "%26", while the parameter below is decoded to "x&y". "flag" has no "="
    // and so is present with an empty value, which differs from not being found.
    EXPECT_EQ(request.query, "data=a+b/c==&name=x%26y&flag");
    EXPECT_EQ(request.queryValue("data"), "a+b/c==");
    EXPECT_EQ(request.queryValue("name"), "x&y");
    EXPECT_EQ(request.queryValue("flag"), "");
    EXPECT_FALSE(request.header("Content-Length"));
    EXPECT_EQ(request.body, "");
}

TEST(LoopbackHttpServer, ReadsBodiesByLengthExpectAndChunks) {
    struct Case {
        const char* name;
        std::vector<const char*> headers;
    };
    const Case cases[] = {
        {"length without a blank", {"content-length:11", "content-type:image/x-png"}},
        {"expect 100-continue", {"Expect: 100-continue"}},
        {"chunked", {"Transfer-Encoding: chunked"}},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server;
        server.reply("POST", "/upload", HttpReply{200, {}, "ok", {}});
        // The length is given because the text contains a null: 5 + 1 + 5 = 11 bytes, which is
        // also the number in the hand-written content-length header.
        const std::string payload("hello\0world", 11);
        std::size_t offset = 0;
        // The plus sign turns the lambda into a plain function pointer, which the variadic
        // curl_easy_setopt needs. Each call copies the next piece, and returning 0 once nothing is
        // left ends the body.
        auto readPayload = +[](char* buffer, size_t size, size_t count, void* state) -> size_t {
            auto* source = static_cast<std::pair<const std::string*, std::size_t*>*>(state);
            std::size_t left = source->first->size() - *source->second;
            std::size_t n = std::min(left, size * count);
            std::copy_n(source->first->data() + *source->second, n, buffer);
            *source->second += n;
            return n;
        };
        // Lives outside the configuring lambda because libcurl reads through its address during
        // the transfer.
        std::pair<const std::string*, std::size_t*> source{&payload, &offset};
        Transfer transfer = perform(server.url("/upload"), [&](CURL* curl, Extras& extras) {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // With a read function there is no size known in advance, so the body goes out in
            // chunks. CURLOPT_POSTFIELDS keeps only the pointer, and `payload` outlives the
            // transfer.
            if (std::string(c.name) == "chunked") {
                curl_easy_setopt(curl, CURLOPT_READFUNCTION, readPayload);
                curl_easy_setopt(curl, CURLOPT_READDATA, &source);
            } else {
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload.data());
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(payload.size()));
            }
            for (const char* header : c.headers) {
                extras.headers = curl_slist_append(extras.headers, header);
            }
        });
        ASSERT_EQ(transfer.code, CURLE_OK) << c.name;
        ASSERT_EQ(server.requestCount(), 1u) << c.name;
        HttpRequest request = server.requests()[0];
        EXPECT_EQ(request.body, payload) << c.name;
        // Compares the raw lines, so "content-length:11" must have arrived without a blank after
        // the colon, exactly as given.
        for (const char* header : c.headers) {
            EXPECT_NE(std::find(request.rawHeaderLines.begin(), request.rawHeaderLines.end(), header),
                      request.rawHeaderLines.end())
                << c.name << ": " << header;
        }
    }
}

TEST(LoopbackHttpServer, SplitsMultipartForms) {
    LoopbackHttpServer server;
    server.reply("POST", "/log", HttpReply{200, {}, "", {}});
    // The middle line begins like a multipart delimiter, so a parser that split at any "--" line
    // would cut the file short.
    std::string fileContent = "line one\r\n--not a boundary\r\nline two";

    Transfer transfer = perform(server.url("/log"), [&](CURL* curl, Extras& extras) {
        curl_mime* mime = curl_mime_init(curl);
        // Handing the form over lets perform free it once the transfer has ended.
        extras.form = mime;
        curl_mimepart* field = curl_mime_addpart(mime);
        curl_mime_name(field, "player");
        curl_mime_data(field, "12", CURL_ZERO_TERMINATED);
        curl_mimepart* file = curl_mime_addpart(mime);
        curl_mime_name(file, "file");
        curl_mime_filename(file, "vnh_log.txt");
        curl_mime_type(file, "text/plain");
        curl_mime_data(file, fileContent.data(), fileContent.size());
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    });

    ASSERT_EQ(transfer.code, CURLE_OK);
    ASSERT_EQ(server.requestCount(), 1u);
    HttpRequest request = server.requests()[0];
    ASSERT_EQ(request.parts.size(), 2u);
    ASSERT_NE(request.part("player"), nullptr);
    EXPECT_EQ(request.part("player")->content, "12");
    EXPECT_EQ(request.part("player")->filename, "");
    ASSERT_NE(request.part("file"), nullptr);
    EXPECT_EQ(request.part("file")->filename, "vnh_log.txt");
    EXPECT_EQ(request.part("file")->contentType, "text/plain");
    EXPECT_EQ(request.part("file")->content, fileContent);
}

TEST(LoopbackHttpServer, RepliesAsScripted) {
    LoopbackHttpServer server;
    server.reply("GET", "/moved", HttpReply::redirect("/target"));
    server.reply("GET", "/target", HttpReply{500, {{"file_name", "x"}}, "broken", {}});
    // The last value is bodyBytesSent: four of ten announced bytes are written before the
    // connection closes.
    server.reply("GET", "/short", HttpReply{200, {}, "0123456789", 4});

    struct Case {
        const char* path;
        bool follow;
        CURLcode code;
        long status;
        std::string body;
    };
    // Following "/moved" ends at the 500 of "/target" and still gives CURLE_OK, because an HTTP
    // error status is not a failed transfer by default. "/short" fails since 4 bytes arrive where
    // Content-Length promised 10.
    const Case cases[] = {
        {"/moved", true, CURLE_OK, 500, "broken"},
        {"/moved", false, CURLE_OK, 302, ""},
        {"/nobody", false, CURLE_OK, 404, "no handler for GET /nobody"},
        {"/short", false, CURLE_PARTIAL_FILE, 200, "0123"},
    };
    for (const Case& c : cases) {
        Transfer transfer = perform(server.url(c.path), [&](CURL* curl, Extras&) {
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, c.follow ? 1L : 0L);
        });
        EXPECT_EQ(transfer.code, c.code) << c.path;
        EXPECT_EQ(transfer.status, c.status) << c.path;
        EXPECT_EQ(transfer.body, c.body) << c.path;
    }
    EXPECT_EQ(perform(LoopbackHttpServer::unreachableUrl("/x")).code, CURLE_COULDNT_CONNECT);
}

TEST(LoopbackHttpServer, GateHoldsRepliesUntilReleased) {
    LoopbackHttpServer server;
    server.reply("GET", "/slow", HttpReply{200, {}, "done", {}});
    server.holdRequests();
    // Atomic because the client thread writes it while the test reads it.
    std::atomic<bool> answered{false};
    std::thread client([&] {
        perform(server.url("/slow"));
        answered = true;
    });

    // Once the request is recorded, its reply cannot be written before the release, so the check
    // that follows cannot fail through bad timing.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(answered);
    server.releaseRequests();
    client.join();
    EXPECT_TRUE(answered);
}

TEST(LoopbackHttpServer, StopsWhileARequestIsHeld) {
    auto server = std::make_unique<LoopbackHttpServer>();
    server->holdRequests();
    Transfer transfer;
    std::thread client([&] { transfer = perform(server->url("/held")); });
    // Also makes sure that the client thread is done using `server` before the reset below.
    ASSERT_TRUE(server->waitForRequests(1));
    // The destructor opens the gate, and the held request is still answered. No handler was
    // registered, so the client gets a 404 rather than a broken connection.
    server.reset();
    // The join has to come before `transfer` is read, as the client thread writes it.
    client.join();
    EXPECT_EQ(transfer.status, 404);
}

TEST(LoopbackHttpServer, AnEndlessBodyStreamsUntilThePeerLeavesOrTheServerStops) {
    auto server = std::make_unique<LoopbackHttpServer>();
    HttpReply endless;
    endless.body = "0123456789";
    endless.endlessBody = true;
    server->reply("GET", "/endless", endless);
    server->reply("GET", "/plain", HttpReply{200, {}, "plain", {}});

    // Counts what arrives and leaves once it has `leaveAfter` bytes (0: never).
    struct Reader {
        std::size_t leaveAfter = 0;
        std::atomic<std::size_t> received{0};
        std::string start;
    };
    auto read = +[](char* data, size_t size, size_t count, void* state) -> size_t {
        auto* reader = static_cast<Reader*>(state);
        // Keeps the first 20 bytes, enough to show two copies of the ten-byte body joined without
        // a gap.
        if (reader->start.size() < 20) {
            reader->start.append(data, std::min<std::size_t>(size * count, 20 - reader->start.size()));
        }
        reader->received += size * count;
        // Returning 0 for a non-empty piece makes libcurl abort the transfer with
        // CURLE_WRITE_ERROR.
        return reader->leaveAfter != 0 && reader->received >= reader->leaveAfter ? 0 : size * count;
    };
    auto stream = [&](Reader& reader) {
        return perform(server->url("/endless"), [&](CURL* curl, Extras&) {
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, read);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reader);
        });
    };

    Reader leaving;
    // 4,194,304 bytes are about 51 times the 81,920 bytes the server repeats, so its offset wraps
    // many times before the reader leaves.
    leaving.leaveAfter = 4 * 1024 * 1024;
    EXPECT_EQ(stream(leaving).code, CURLE_WRITE_ERROR);
    EXPECT_GE(leaving.received, leaving.leaveAfter);
    EXPECT_EQ(leaving.start, "01234567890123456789");
    EXPECT_EQ(perform(server->url("/plain")).body, "plain") << "the server goes on serving";

    Reader staying;
    Transfer stopped;
    std::thread client([&] { stopped = stream(staying); });
    // Waits until data flows, so that the stop hits a body in the middle of streaming.
    waitUntil([&] { return staying.received > 0; }, std::chrono::seconds(10));
    server.reset();
    client.join();
    EXPECT_EQ(stopped.code, CURLE_OK) << "without a length, the closed connection ends the body";
    EXPECT_GT(staying.received, 0u);
}

}  // namespace
}  // namespace testsupport
