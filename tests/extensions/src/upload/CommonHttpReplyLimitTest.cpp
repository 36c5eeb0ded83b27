#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "extensions/src/upload/CommonHttp.h"
#include "runtime/foundation/Log.h"
#include "tests/extensions/src/upload/CommonHttpFixture.h"

namespace {

using testsupport::HttpReply;

class CommonHttpReplyLimit : public CommonHttpFixture {
protected:
    void SetUp() override {
        CommonHttpFixture::SetUp();
        // Each kind its own limit, so the log line tells which one ended the transfer.
        CommonHttpSettings settings = CommonHttpSettings::buildDefaults();
        settings.maxReplyTextBytes = 100'000;
        settings.maxAvatarBytes = 200'000;
        settings.maxVoiceBytes = 300'000;
        CommonHttpSettings::install(settings);
        CommonHttp::setAmrToWavConverter([](const std::string&, const std::string&) { return true; });
    }

    static HttpReply endless() {
        HttpReply reply{200, {{"file_name", "diy_12_9"}}, "", {}};
        reply.endlessBody = true;
        return reply;
    }
};

TEST_F(CommonHttpReplyLimit, AnEndlessReplyFailsEachTransferAtItsOwnLimit) {
    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::function<bool()> transfer;
        std::size_t limit;
    };
    const std::string amr = voiceDir_ + "12wavToAmr.amr";
    const Case cases[] = {
        {"avatar upload's answer", "POST", "/storage/save_avatar",
         [] {
             const unsigned char picture[] = {1, 2, 3};
             std::string name;
             return CommonHttp().postFile(12, 3, picture, name, 1);
         },
         100'000},
        {"avatar deletion's answer", "GET", "/storage/delete_avatar",
         [] { return CommonHttp().deleteFile("diy_12_1", 12, 3); }, 100'000},
        {"avatar download", "POST", "/storage/get_avatar",
         [this] {
             std::string name;
             return CommonHttp().getFile(12, cacheDir_, "", name, 1, 3);
         },
         200'000},
        {"voice upload's answer", "POST", "/voice/save_voice",
         [this, amr] {
             writeFile(amr, "#!AMR\n");
             std::string name;
             return CommonHttp().postVoiceChatFile(server_.url("/voice"), amr, name);
         },
         100'000},
        {"voice download", "POST", "/voice/get_voice",
         [this] {
             std::string path = voiceDir_;
             return CommonHttp().getVoiceChatFile(server_.url("/voice"), "voice_12_77", path);
         },
         300'000},
    };
    for (const Case& c : cases) {
        server_.reply(c.method, c.path, endless());
        foundation::Log::clear();
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(c.transfer()) << c.name;
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 10.0)
            << c.name << ": the limit ends the transfer, not the 30 s time-out";
        EXPECT_TRUE(foundation::Log::contains("CommonHttp: the reply is larger than " +
                                              std::to_string(c.limit) + " bytes; the transfer was given up"))
            << c.name;
        EXPECT_EQ(listing(cacheDir_), "") << c.name;
        EXPECT_EQ(listing(voiceDir_), "") << c.name << ": nothing of the reply is kept";
    }
}

TEST_F(CommonHttpReplyLimit, ADeclaredLengthAboveTheLimitIsRefusedAndOneAtTheLimitIsTaken) {
    server_.reply("POST", "/storage/get_avatar",
                  HttpReply{200, {{"file_name", "diy_12_9"}}, std::string(200'001, 'p'), {}});
    std::string name = "unchanged";
    EXPECT_FALSE(CommonHttp().getFile(12, cacheDir_, "", name, 0, 3));
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(listing(cacheDir_), "");

    server_.reply("POST", "/storage/get_avatar",
                  HttpReply{200, {{"file_name", "diy_12_9"}}, std::string(200'000, 'p'), {}});
    EXPECT_TRUE(CommonHttp().getFile(12, cacheDir_, "", name, 0, 3));
    EXPECT_EQ(name, "diy_12_9");
    EXPECT_EQ(readFile(cacheDir_ + "diy_12_9.png")->size(), 200'000u);
}

}  // namespace
