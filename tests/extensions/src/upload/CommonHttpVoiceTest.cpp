#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "extensions/src/upload/CommonHttp.h"
#include "tests/extensions/src/upload/CommonHttpFixture.h"

namespace {

using testsupport::HttpReply;
using testsupport::HttpRequest;

class CommonHttpVoice : public CommonHttpFixture {
protected:
    void SetUp() override {
        CommonHttpFixture::SetUp();
        // Stands in for the voice converter: the WAV file is the AMR bytes behind a marker.
        CommonHttp::setAmrToWavConverter([this](const std::string& amr, const std::string& wav) {
            // Recorded so tests can check which file was converted, and that nothing was converted
            // after a failed download.
            conversions_.emplace_back(amr, wav);
            // Copying the input into the output proves that the temporary file was complete when
            // the converter ran. A missing input would show up as "WAV:<missing>".
            writeFile(wav, "WAV:" + readFile(amr).value_or("<missing>"));
            return true;
        });
    }

    std::vector<std::pair<std::string, std::string>> conversions_;
};

TEST_F(CommonHttpVoice, SaveVoiceUploadsTheFileAndRemovesIt) {
    const std::string amr = voiceDir_ + "12wavToAmr.amr";
    // The length of 9 keeps the zero byte in the middle: 6 bytes of "#!AMR\n" and 3 more. The
    // content-length check below expects the same 9.
    const std::string voice("#!AMR\n\x3c\0\x01", 9);
    struct Case {
        const char* name;
        HttpReply reply;
        bool succeeds;
        const char* expectedName;
    };
    const Case cases[] = {
        {"stored", HttpReply{200, {{"file_name", "voice_12_77"}}, "", {}}, true, "voice_12_77"},
        {"server error", HttpReply{500, {{"file_name", "voice_12_77"}}, "", {}}, false, "unchanged"},
        {"no file_name", HttpReply{200, {}, "", {}}, false, "unchanged"},
        {"name with a path", HttpReply{200, {{"file_name", "a/../b"}}, "", {}}, false, "unchanged"},
    };
    for (const Case& c : cases) {
        // Written again for each case, because the call removes the recording whether or not the
        // server accepts it.
        writeFile(amr, voice);
        server_.clearRequests();
        server_.reply("POST", "/voice/save_voice", c.reply);

        std::string name = "unchanged";
        // The base URL is passed in, so voice requests go to /voice/save_voice and do not use the
        // avatar base URL set by the fixture.
        EXPECT_EQ(CommonHttp().postVoiceChatFile(server_.url("/voice"), amr, name), c.succeeds) << c.name;

        EXPECT_EQ(name, c.expectedName) << c.name;
        EXPECT_FALSE(std::filesystem::exists(amr)) << c.name << ": the recording is sent once";
        ASSERT_EQ(server_.requestCount(), 1u) << c.name;
        HttpRequest request = server_.requests()[0];
        EXPECT_EQ(request.method, "POST") << c.name;
        EXPECT_EQ(request.target, "/voice/save_voice") << c.name;
        EXPECT_EQ(request.header("content-length"), "9") << c.name;
        EXPECT_EQ(request.header("content-type"), "image/x-png") << c.name;
        EXPECT_EQ(request.body, voice) << c.name;
    }
}

TEST_F(CommonHttpVoice, SaveVoiceTouchesNoFileItWasNotGiven) {
    server_.reply("POST", "/voice/save_voice", HttpReply{200, {{"file_name", "voice_12_77"}}, "", {}});
    std::string name = "unchanged";

    // This has to run before the successful upload below, since the count of 0 covers the whole
    // test so far.
    EXPECT_FALSE(CommonHttp().postVoiceChatFile(server_.url("/voice"), voiceDir_ + "missing.amr", name));
    EXPECT_EQ(server_.requestCount(), 0u) << "a missing recording is not uploaded as an empty one";

    const std::string outside = foundation::Home::documentsPath() + "/notes.txt";
    writeFile(outside, "keep me");
    // The path starts with the voice folder but its ".." leads out of it. The upload succeeds and
    // reports a name, yet the file stays, so the text prefix alone does not decide what is
    // removed.
    EXPECT_TRUE(CommonHttp().postVoiceChatFile(server_.url("/voice"), voiceDir_ + "../notes.txt", name));
    EXPECT_EQ(name, "voice_12_77");
    EXPECT_EQ(readFile(outside), "keep me") << "only files in the voice folder are removed";

    const std::string unsent = voiceDir_ + "1wavToAmr.amr";
    writeFile(unsent, "amr");
    EXPECT_FALSE(CommonHttp().postVoiceChatFile(testsupport::LoopbackHttpServer::unreachableUrl("/voice"),
                                                unsent, name));
    EXPECT_FALSE(std::filesystem::exists(unsent))
        << "a started upload removes the recording even when it fails";
}

TEST_F(CommonHttpVoice, GetVoiceStoresAndConvertsTheMessage) {
    server_.reply("POST", "/voice/get_voice", HttpReply{200, {}, "#!AMR\nframes", {}});

    // Goes in as the folder and comes out as the path of the converted file.
    std::string path = voiceDir_;
    ASSERT_TRUE(CommonHttp().getVoiceChatFile(server_.url("/voice"), "voice 12&77", path));

    EXPECT_EQ(path, voiceDir_ + "chatVoiceFile.wav");
    EXPECT_EQ(readFile(path), "WAV:#!AMR\nframes");
    ASSERT_EQ(conversions_.size(), 1u);
    EXPECT_EQ(conversions_[0].first, voiceDir_ + "tempfile");
    // The temporary file is gone once the conversion is done, which leaves just the WAV file.
    EXPECT_EQ(listing(voiceDir_), "chatVoiceFile.wav");
    ASSERT_EQ(server_.requestCount(), 1u);
    HttpRequest request = server_.requests()[0];
    EXPECT_EQ(request.method, "POST");
    // The blank becomes %20 and the ampersand %26. Unescaped, the "&77" would be read as a
    // separate parameter, and the name would end at "voice 12".
    EXPECT_EQ(request.target, "/voice/get_voice?file_name=voice%2012%2677");
    EXPECT_EQ(request.queryValue("file_name"), "voice 12&77");
    EXPECT_EQ(request.body, "");
}

TEST_F(CommonHttpVoice, GetVoiceFailureLeavesTheFolderAsItWas) {
    struct Case {
        const char* name;
        std::string baseUrl;
        HttpReply reply;
    };
    // The truncated case has a 12-byte body and 6 as its cut, so what arrives looks like the start
    // of a valid recording and must still be thrown away.
    const Case cases[] = {
        {"server error", server_.url("/voice"), HttpReply{500, {}, "#!AMR\n", {}}},
        {"not found", server_.url("/voice"), HttpReply{404, {}, "", {}}},
        {"truncated body", server_.url("/voice"), HttpReply{200, {}, "#!AMR\nframes", 6}},
        {"unreachable server", testsupport::LoopbackHttpServer::unreachableUrl("/voice"), HttpReply{}},
    };
    for (const Case& c : cases) {
        server_.reply("POST", "/voice/get_voice", c.reply);
        std::string path = voiceDir_;
        EXPECT_FALSE(CommonHttp().getVoiceChatFile(c.baseUrl, "voice_12_77", path)) << c.name;
        // The path still names the folder after a failure, so a caller has to look at the result
        // before using it as a file.
        EXPECT_EQ(path, voiceDir_) << c.name;
        EXPECT_EQ(listing(voiceDir_), "") << c.name;
    }
    EXPECT_TRUE(conversions_.empty());
}

TEST_F(CommonHttpVoice, GetVoiceFailsWhenNoWavFileCameOfTheReply) {
    server_.reply("POST", "/voice/get_voice", HttpReply{200, {}, "not a voice message", {}});
    const struct {
        const char* name;
        CommonHttp::AmrToWavConverter converter;
    } cases[] = {
        {"converter refuses the body", [](const std::string&, const std::string&) { return false; }},
        {"no converter installed", nullptr},
    };
    for (const auto& c : cases) {
        CommonHttp::setAmrToWavConverter(c.converter);
        std::string path = voiceDir_;
        EXPECT_FALSE(CommonHttp().getVoiceChatFile(server_.url("/voice"), "voice_12_77", path)) << c.name;
        EXPECT_EQ(path, voiceDir_) << c.name << ": no path to a file that isn't there";
        EXPECT_EQ(listing(voiceDir_), "") << c.name;
    }
}

}  // namespace
