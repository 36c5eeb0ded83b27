#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "extensions/src/upload/CommonHttp.h"
#include "runtime/foundation/BlockingTransferStop.h"
#include "tests/extensions/src/upload/CommonHttpFixture.h"

namespace {

using testsupport::HttpReply;
using testsupport::HttpRequest;

// Compares whole raw lines, so letter case and the missing blank after the colon count too:
// "content-length: 14" would not match "content-length:14".
bool hasRawHeader(const HttpRequest& request, const std::string& line) {
    return std::find(request.rawHeaderLines.begin(), request.rawHeaderLines.end(), line) !=
           request.rawHeaderLines.end();
}

class CommonHttpAvatar : public CommonHttpFixture {};

TEST_F(CommonHttpAvatar, SaveAvatarSendsThePictureAndTakesTheServersName) {
    server_.reply("POST", "/storage/save_avatar",
                  HttpReply{200, {{"file_name", "diy_12_1400000000"}}, "stored", {}});
    // The explicit length of 14 keeps the two zero bytes: 8 signature bytes, 2 zeros and "rest".
    // Built from the pointer alone, the string would end at the first zero.
    const std::string picture("\x89PNG\r\n\x1a\n\0\0rest", 14);

    std::string name = "unchanged";
    ASSERT_TRUE(CommonHttp().postFile(12, static_cast<long>(picture.size()),
                                      reinterpret_cast<const unsigned char*>(picture.data()), name, 1));

    EXPECT_EQ(name, "diy_12_1400000000");
    ASSERT_EQ(server_.requestCount(), 1u);
    HttpRequest request = server_.requests()[0];
    EXPECT_EQ(request.method, "POST");
    // The data value is the scrambled form of "server_id=1&id=12", so the last argument of
    // postFile ends up as the server id and the first as the id.
    EXPECT_EQ(request.target, "/storage/save_avatar?data=x2EbwnEbC2opKGVnzDJ9NGR=");
    EXPECT_TRUE(hasRawHeader(request, "content-length:14"));
    EXPECT_TRUE(hasRawHeader(request, "content-type:image/x-png"));
    EXPECT_FALSE(request.header("User-Agent"));
    EXPECT_EQ(request.body, picture);
}

TEST_F(CommonHttpAvatar, SaveAvatarFailsWithoutAUsableName) {
    struct Case {
        const char* name;
        HttpReply reply;
    };
    // The 500 and truncated cases do carry a usable name, so they show that a good status and a
    // complete body are needed as well as the header. The name "../diy_12_1" is refused because it
    // would lead out of the cache folder.
    const Case cases[] = {
        {"server error", HttpReply{500, {{"file_name", "diy_12_1"}}, "", {}}},
        {"not found", HttpReply{404, {}, "", {}}},
        {"no file_name", HttpReply{200, {}, "", {}}},
        {"name leaving the cache", HttpReply{200, {{"file_name", "../diy_12_1"}}, "", {}}},
        {"truncated reply", HttpReply{200, {{"file_name", "diy_12_1"}}, "0123456789", 3}},
    };
    for (const Case& c : cases) {
        server_.reply("POST", "/storage/save_avatar", c.reply);
        std::string name = "unchanged";
        const unsigned char picture[] = {1, 2, 3};
        EXPECT_FALSE(CommonHttp().postFile(12, 3, picture, name, 1)) << c.name;
        EXPECT_EQ(name, "unchanged") << c.name;
    }
    // Covers an upload that gets no reply at all. The base URL is shared state, and TearDown
    // clears it again.
    CommonHttp::setHeadUrl(testsupport::LoopbackHttpServer::unreachableUrl("/storage"));
    std::string name = "unchanged";
    EXPECT_FALSE(CommonHttp().postFile(12, 0, nullptr, name, 1));
    EXPECT_EQ(name, "unchanged");
}

TEST_F(CommonHttpAvatar, SaveAvatarIsSentOnceWhenTheRedirectsConnectionDies) {
    HttpReply moved = HttpReply::redirect("/storage/saved", 307);
    moved.keepConnection = true;
    server_.reply("POST", "/storage/save_avatar", moved);
    HttpReply dropped;
    dropped.dropConnection = true;
    server_.reply("POST", "/storage/saved", dropped);

    std::string name = "unchanged";
    const unsigned char picture[] = {1, 2, 3};
    EXPECT_FALSE(CommonHttp().postFile(12, 3, picture, name, 1));

    EXPECT_EQ(name, "unchanged");
    ASSERT_EQ(server_.requestCount(), 2u) << "the redirected upload went out once";
    EXPECT_EQ(server_.requests()[1].path, "/storage/saved");
}

// Every get_avatar outcome: what was asked, what the cache holds afterwards and the name
// reported. The cache starts with diy_12_4.png ("old") for every case.
TEST_F(CommonHttpAvatar, GetAvatarStoresOnlyACompletePicture) {
    struct Case {
        const char* name;
        // Name the caller says it already has. When it is empty, the file_name parameter is left
        // out of the query altogether.
        std::string cachedName;
        // Sent as the type parameter. With 1, the reported name and the stored file both gain
        // "_hd", so a reply naming diy_12_5 is stored as diy_12_5_hd.png.
        int type;
        HttpReply reply;
        const char* expectedTarget;
        bool succeeds;
        const char* expectedName;   // outName afterwards
        const char* expectedCache;  // listing of the cache folder afterwards
        const char* changedFile;    // a file whose content must be the reply body, or ""
    };
    // In "same name" the server repeats diy_12_4 and the file keeps "old" although the body is
    // "new": a picture already on disk under the unchanged name is not written again. In "same
    // name, cached file gone" no diy_12_3.png exists, so there the body is stored. Escaping turns
    // "diy&12 4" into diy%2612%204, which keeps the ampersand from starting another parameter.
    const Case cases[] = {
        {"nothing cached", "", 0, HttpReply{200, {{"file_name", "diy_12_5"}}, "new", {}},
         "/storage/get_avatar?server_id=3&id=12&type=0", true, "diy_12_5", "diy_12_4.png diy_12_5.png",
         "diy_12_5.png"},
        {"newer picture", "diy_12_4", 0, HttpReply{200, {{"file_name", "diy_12_5"}}, "new", {}},
         "/storage/get_avatar?server_id=3&id=12&file_name=diy_12_4&type=0", true, "diy_12_5",
         "diy_12_4.png diy_12_5.png", "diy_12_5.png"},
        {"large picture", "diy_12_4_hd", 1, HttpReply{200, {{"file_name", "diy_12_5"}}, "new", {}},
         "/storage/get_avatar?server_id=3&id=12&file_name=diy_12_4_hd&type=1", true, "diy_12_5_hd",
         "diy_12_4.png diy_12_5_hd.png", "diy_12_5_hd.png"},
        {"same name", "diy_12_4", 0, HttpReply{200, {{"file_name", "diy_12_4"}}, "new", {}},
         "/storage/get_avatar?server_id=3&id=12&file_name=diy_12_4&type=0", true, "diy_12_4", "diy_12_4.png",
         ""},
        {"same name, cached file gone", "diy_12_3", 0, HttpReply{200, {{"file_name", "diy_12_3"}}, "new", {}},
         "/storage/get_avatar?server_id=3&id=12&file_name=diy_12_3&type=0", true, "diy_12_3",
         "diy_12_3.png diy_12_4.png", "diy_12_3.png"},
        {"name escaped in the query", "diy&12 4", 0, HttpReply{200, {{"file_name", "diy_12_5"}}, "new", {}},
         "/storage/get_avatar?server_id=3&id=12&file_name=diy%2612%204&type=0", true, "diy_12_5",
         "diy_12_4.png diy_12_5.png", "diy_12_5.png"},
        {"server error", "diy_12_4", 0, HttpReply{500, {{"file_name", "diy_12_5"}}, "new", {}},
         "/storage/get_avatar?server_id=3&id=12&file_name=diy_12_4&type=0", false, "unchanged",
         "diy_12_4.png", ""},
        {"not found", "", 0, HttpReply{404, {}, "", {}}, "/storage/get_avatar?server_id=3&id=12&type=0",
         false, "unchanged", "diy_12_4.png", ""},
        {"no file_name", "", 0, HttpReply{200, {}, "new", {}}, "/storage/get_avatar?server_id=3&id=12&type=0",
         false, "unchanged", "diy_12_4.png", ""},
        {"name leaving the cache", "", 0, HttpReply{200, {{"file_name", "../diy_12_5"}}, "new", {}},
         "/storage/get_avatar?server_id=3&id=12&type=0", false, "unchanged", "diy_12_4.png", ""},
        {"truncated body", "", 1, HttpReply{200, {{"file_name", "diy_12_5"}}, "0123456789", 4},
         "/storage/get_avatar?server_id=3&id=12&type=1", false, "unchanged", "diy_12_4.png", ""},
        {"redirect out of the web", "", 0, HttpReply::redirect("file:///etc/hostname"),
         "/storage/get_avatar?server_id=3&id=12&type=0", false, "unchanged", "diy_12_4.png", ""},
    };
    for (const Case& c : cases) {
        // The folder is rebuilt so that a file stored by one case cannot show up in the listing of
        // the next. The recorded requests are cleared for the same reason, as each case expects
        // exactly one.
        std::filesystem::remove_all(cacheDir_);
        std::filesystem::create_directories(cacheDir_);
        writeFile(cacheDir_ + "diy_12_4.png", "old");
        server_.clearRequests();
        server_.reply("POST", "/storage/get_avatar", c.reply);

        std::string name = "unchanged";
        // The 12 and the closing 3 come back in the query as id=12 and server_id=3.
        EXPECT_EQ(CommonHttp().getFile(12, cacheDir_, c.cachedName, name, c.type, 3), c.succeeds) << c.name;

        EXPECT_EQ(name, c.expectedName) << c.name;
        EXPECT_EQ(listing(cacheDir_), c.expectedCache) << c.name;
        // The older picture has to survive each outcome, a successful download of a newer one
        // included.
        EXPECT_EQ(readFile(cacheDir_ + "diy_12_4.png"), "old") << c.name;
        if (*c.changedFile != '\0') {
            EXPECT_EQ(readFile(cacheDir_ + c.changedFile), c.reply.body) << c.name;
        }
        // ASSERT rather than EXPECT, because the next line indexes the first recorded request.
        ASSERT_EQ(server_.requestCount(), 1u) << c.name;
        HttpRequest request = server_.requests()[0];
        EXPECT_EQ(request.method, "POST") << c.name;
        EXPECT_EQ(request.target, c.expectedTarget) << c.name;
        // The parameters travel in the query, so this POST has neither a body nor a length header.
        EXPECT_FALSE(request.header("Content-Length")) << c.name;
        EXPECT_EQ(request.body, "") << c.name;
    }
}

TEST_F(CommonHttpAvatar, GetAvatarFollowsRedirectsAndTakesTheFirstName) {
    // Both replies carry a name and the first one met wins: the 302 says diy_12_6 and the final
    // reply diy_12_7, so the body "moved" lands in diy_12_6.png.
    server_.reply("POST", "/storage/get_avatar",
                  HttpReply{302, {{"Location", "/storage/moved"}, {"file_name", "diy_12_6"}}, "", {}});
    server_.reply("POST", "/storage/moved", HttpReply{200, {{"file_name", "diy_12_7"}}, "moved", {}});

    std::string name;
    ASSERT_TRUE(CommonHttp().getFile(12, cacheDir_, "", name, 0, 3));

    EXPECT_EQ(name, "diy_12_6");
    EXPECT_EQ(readFile(cacheDir_ + "diy_12_6.png"), "moved");
    ASSERT_EQ(server_.requestCount(), 2u);
    EXPECT_EQ(server_.requests()[1].path, "/storage/moved");
}

TEST_F(CommonHttpAvatar, GetAvatarFailsCleanlyWithoutAServerOrAFolder) {
    struct Case {
        const char* name;
        std::string headUrl;
        std::string dir;
        std::size_t maxAvatarBytes;
    };
    const std::string missingFolder = cacheDir_ + "missing/";
    const Case cases[] = {
        {"unreachable server", testsupport::LoopbackHttpServer::unreachableUrl("/storage"), cacheDir_, 1024},
        {"cache folder missing", server_.url("/storage"), missingFolder, 1024},
        {"picture beyond the size limit", server_.url("/storage"), cacheDir_, 4},
    };
    server_.reply("POST", "/storage/get_avatar",
                  HttpReply{200, {{"file_name", "diy_12_5"}}, "too large", {}});
    for (const Case& c : cases) {
        CommonHttpSettings settings = CommonHttpSettings::buildDefaults();
        settings.maxAvatarBytes = c.maxAvatarBytes;
        CommonHttpSettings::install(settings);
        CommonHttp::setHeadUrl(c.headUrl);
        std::string name = "unchanged";
        EXPECT_FALSE(CommonHttp().getFile(12, c.dir, "", name, 0, 3)) << c.name;
        EXPECT_EQ(name, "unchanged") << c.name;
        EXPECT_EQ(listing(cacheDir_), "") << c.name;
    }
    EXPECT_EQ(server_.requestCount(), 1u) << "only the size-limit case reaches the server";
}

TEST_F(CommonHttpAvatar, GetAvatarGivesUpWhenTheServerStalls) {
    CommonHttpSettings settings = CommonHttpSettings::buildDefaults();
    // The registered reply is a good one, so it is this time limit that has to make the call fail.
    // It is short to keep the test quick.
    settings.totalTimeoutMilliseconds = 200;
    CommonHttpSettings::install(settings);
    server_.reply("POST", "/storage/get_avatar", HttpReply{200, {{"file_name", "diy_12_5"}}, "new", {}});
    server_.holdRequests();

    std::string name = "unchanged";
    EXPECT_FALSE(CommonHttp().getFile(12, cacheDir_, "", name, 0, 3));

    // The call has already given up by this point, so letting the server go on cannot rescue it.
    server_.releaseRequests();
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(listing(cacheDir_), "");
}

TEST_F(CommonHttpAvatar, AStopOfTheRunCutsAHeldTransferOfTheMainThreadShort) {
    server_.reply("POST", "/storage/get_avatar", HttpReply{200, {{"file_name", "diy_12_5"}}, "new", {}});
    server_.holdRequests();
    foundation::BlockingTransferStop::reset();
    std::thread stopper([this] {
        if (server_.waitForRequests(1)) {
            foundation::BlockingTransferStop::request();
        }
    });
    const auto started = std::chrono::steady_clock::now();
    std::string name = "unchanged";
    EXPECT_FALSE(CommonHttp().getFile(12, cacheDir_, "", name, 0, 3));
    const auto waited = std::chrono::steady_clock::now() - started;
    stopper.join();
    foundation::BlockingTransferStop::reset();
    server_.releaseRequests();
    EXPECT_LT(waited, std::chrono::seconds(2)) << "the transfer's own time-out is far longer";
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(listing(cacheDir_), "");
}

TEST_F(CommonHttpAvatar, DeleteAvatarIsDoneWhateverTheStatus) {
    // The data value stands for "server_id=3&id=12&file_name=diy_12_1400000000". The time stamp
    // follows it unscrambled and is predictable because the fixture's clock stands still.
    const std::string expectedTarget =
        "/storage/"
        "delete_avatar?data=x2EbwnEbC2opKGNnzDJ9NGRnAnohAE9fBD1oKDIkvE8cNo8cMWZdNWZdNWZd&vnhdt=1700000000";
    // A reply counts as done even when it is 404 or 500. The result is false when the server
    // cannot be reached, which is tried after the loop.
    for (int status : {200, 404, 500}) {
        server_.clearRequests();
        server_.reply("GET", "/storage/delete_avatar", HttpReply{status, {}, "", {}});
        EXPECT_TRUE(CommonHttp().deleteFile("diy_12_1400000000", 12, 3)) << status;
        ASSERT_EQ(server_.requestCount(), 1u) << status;
        EXPECT_EQ(server_.requests()[0].method, "GET") << status;
        EXPECT_EQ(server_.requests()[0].target, expectedTarget) << status;
    }
    CommonHttp::setHeadUrl(testsupport::LoopbackHttpServer::unreachableUrl("/storage"));
    EXPECT_FALSE(CommonHttp().deleteFile("diy_12_1400000000", 12, 3));
}

TEST_F(CommonHttpAvatar, GetContentReturnsTheBody) {
    // Unlike getFile, getContent succeeds on a 500 and hands over its body, so the result alone
    // does not tell a caller whether the text is an error page.
    server_.reply("GET", "/storage/info", HttpReply{500, {}, "body of an error", {}});
    std::string body;
    ASSERT_TRUE(CommonHttp().getContent(server_.url("/storage/info?x=1"), body));
    EXPECT_EQ(body, "body of an error");
    // The URL already has a query, so the time stamp is joined with "&" instead of "?".
    EXPECT_EQ(server_.requests()[0].target, "/storage/info?x=1&vnhdt=1700000000");
}

}  // namespace
