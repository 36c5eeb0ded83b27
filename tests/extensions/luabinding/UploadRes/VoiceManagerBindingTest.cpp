/*
 * Drives the voice manager from Lua through recording, playback, upload and download, with a fixed
 * run of samples as the microphone and a local HTTP server. A recording is a WAV file named by its
 * number in the voice folder. Uploads send an AMR copy of it, and downloads are turned from AMR
 * into one WAV file with a fixed name. The sizes follow from the AMR frame of 20 ms: 160 samples
 * at 8000 Hz, 32 bytes encoded and 320 bytes as 16-bit samples. The source samples have to be set
 * before a recording starts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "extensions/src/VoiceConverter/VoiceConverter.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/RunLoop.h"
#include "tests/extensions/luabinding/UploadRes/UploadResFixture.h"

using VoiceManagerBindingTest = UploadResFixture;
using services::AVAudioPlayer;

namespace {

// Two seconds of a mono 8000 Hz recording.
std::vector<std::int16_t> twoSeconds() {
    std::vector<std::int16_t> samples(16000);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A sawtooth that repeats every 40 samples and runs from -10000 to 9500, well inside 16
        // bits.
        samples[i] = static_cast<std::int16_t>((i % 40) * 500 - 10000);
    }
    return samples;
}

}  // namespace

TEST_F(VoiceManagerBindingTest, ARecordingHasItsWavPathAndAFreshAmrCopyForUpload) {
    services::AVAudioRecorder::setSourceSamples(twoSeconds());
    // Both paths are asked for once before the recording, when they must be empty, and once after
    // it. A file that does not exist has a duration of 0 and raises no error.
    ASSERT_TRUE(
        run("voice = VoiceManager:sharedManager()\n"
            "before, beforeUpload = voice:getVoicePath(), voice:getUploadVoicePath()\n"
            "voice:startRecord(12) voice:endRecord()\n"
            "wav, amr = voice:getVoicePath(), voice:getUploadVoicePath()\n"
            "seconds = voice:getVoiceDuration(wav)\n"
            "missing = voice:getVoiceDuration('/no/such.wav')"));
    EXPECT_EQ(text("before"), "");
    EXPECT_EQ(text("beforeUpload"), "");
    EXPECT_EQ(text("wav"), voiceDir_ + "12.wav");
    EXPECT_EQ(text("amr"), voiceDir_ + "12wavToAmr.amr");
    EXPECT_EQ(number("seconds"), 2);
    EXPECT_EQ(number("missing"), 0);
    // 6 bytes of file header, then 16000 / 160 = 100 frames of 32 bytes.
    EXPECT_EQ(std::filesystem::file_size(voiceDir_ + "12wavToAmr.amr"), 6u + 100u * 32u);
    EXPECT_EQ(services::AVAudioSession::sharedInstance().category(),
              services::AVAudioSessionCategoryPlayAndRecord);
    EXPECT_TRUE(services::AVAudioSession::sharedInstance().isActive());
}

TEST_F(VoiceManagerBindingTest, PlaybackRoutesByExtensionAndIgnoresCallsWhileAPlaybackRuns) {
    services::AVAudioRecorder::setSourceSamples(twoSeconds());
    const std::string other = voiceDir_ + "other.wav";
    ASSERT_TRUE(run("voice = VoiceManager:sharedManager() voice:startRecord(3) voice:endRecord()"));
    // Gives the last step a playable file under a path that differs from the recording's.
    std::filesystem::copy_file(voiceDir_ + "3.wav", other);

    struct Step {
        const char* script;
        // An empty name and a name ending in .amr both play the current recording. The 2.5 seconds
        // outlast the 2 seconds of sound, so the third step finds no playback running. The fourth
        // step stops that one by hand, which frees the player for the steps after it.
        double secondsAfter;
    } steps[] = {
        {"voice:playVoice('')", 0},  // the recording
        {"voice:playVoice('"
         "x.wav"
         "')",
         2.5},                               // ignored: the first still plays
        {"voice:playVoice('clip.amr')", 0},  // the recording again
        {"voice:stopPlayVoice()", 0},
        {"voice:playVoice('/no/such.wav')", 0},  // cannot play; blocks nothing
        {nullptr, 0},
    };
    // Kept in a variable of its own because the step holds only a pointer to its characters, which
    // must live until the loop ends.
    std::string otherStep = "voice:playVoice('" + other + "')";
    steps[5].script = otherStep.c_str();
    for (const Step& step : steps) {
        ASSERT_TRUE(run(step.script)) << step.script;
        foundation::RunLoop::main().advanceBy(step.secondsAfter);
    }
    // Six steps give three playbacks: the ignored call, the stop and the missing file leave no
    // entry.
    EXPECT_EQ(AVAudioPlayer::playedFilesForTesting(),
              (std::vector<std::string>{voiceDir_ + "3.wav", voiceDir_ + "3.wav", other}));
}

TEST_F(VoiceManagerBindingTest, UploadAlwaysRemovesTheAmrCopyAndTellsTheHandlerTheName) {
    services::AVAudioRecorder::setSourceSamples(twoSeconds());
    struct Case {
        const char* name;
        testsupport::HttpReply reply;
        const char* calls;
    } cases[] = {
        {"stored", namedReply("voice_77"), "true:voice_77"},
        {"refused", statusReply(500), "false:"},
        {"no name", testsupport::HttpReply{}, "false:"},
    };
    // One recording serves all cases. Each case asks for the upload path again, since the upload
    // before it removed the AMR copy.
    ASSERT_TRUE(run("voice = VoiceManager:sharedManager() voice:startRecord(5) voice:endRecord()"));
    for (const Case& c : cases) {
        server_.reply("POST", "/voice/save_voice", c.reply);
        ASSERT_TRUE(run("calls = {} voice:uploadVoiceFile(voice:getUploadVoicePath(), record)")) << c.name;
        // A refused upload and a good reply without a name look the same to the handler: false and
        // an empty name.
        EXPECT_EQ(joinedCalls(), c.calls) << c.name;
        EXPECT_FALSE(exists(voiceDir_ + "5wavToAmr.amr")) << c.name;
        // The recording itself stays, so it can still be played or sent again after a failure.
        EXPECT_TRUE(exists(voiceDir_ + "5.wav")) << c.name;
    }
    // The AMR file is the request body from its first byte on, as the header at its start shows.
    EXPECT_EQ(server_.requests().front().body.substr(0, 6), "#!AMR\n");
}

TEST_F(VoiceManagerBindingTest, ADownloadedMessageBecomesTheOnePlayableWavFile) {
    services::AVAudioRecorder::setSourceSamples(twoSeconds());
    ASSERT_TRUE(run("voice = VoiceManager:sharedManager() voice:startRecord(6) voice:endRecord()"));
    // Makes a real AMR body for the server to send, by encoding the recording just made.
    ASSERT_TRUE(VoiceConverter::wavToAmr(voiceDir_ + "6.wav", voiceDir_ + "message.amr"));
    const std::string amr = *foundation::FileManager::contentsAtPath(voiceDir_ + "message.amr");
    server_.reply("POST", "/voice/get_voice", namedReply("voice_1", amr));
    ASSERT_TRUE(run("calls = {} voice:downloadVoiceFile('voice_1', record)"));
    server_.reply("POST", "/voice/get_voice", statusReply(404));
    ASSERT_TRUE(run("voice:downloadVoiceFile('voice_2', record)"));

    // A failed download passes the bare voice folder as its second argument, so a script has to
    // look at the first one before it uses the path.
    EXPECT_EQ(joinedCalls(), "true:" + voiceDir_ + "chatVoiceFile.wav,false:" + voiceDir_);
    // 48 bytes stand before the samples, then 100 frames of 320 bytes. The size is read after the
    // failed second download, which must leave the first message in place.
    EXPECT_EQ(std::filesystem::file_size(voiceDir_ + "chatVoiceFile.wav"), 48u + 100u * 320u);
    EXPECT_FALSE(exists(voiceDir_ + "tempfile"));
    EXPECT_EQ(server_.requests().front().target, "/voice/get_voice?file_name=voice_1");
}

TEST_F(VoiceManagerBindingTest, ADownloadCutInsideItsLastFrameKeepsItsWholeFrames) {
    services::AVAudioRecorder::setSourceSamples(twoSeconds());
    ASSERT_TRUE(run("voice = VoiceManager:sharedManager() voice:startRecord(7) voice:endRecord()"));
    ASSERT_TRUE(VoiceConverter::wavToAmr(voiceDir_ + "7.wav", voiceDir_ + "message.amr"));
    const std::string amr = *foundation::FileManager::contentsAtPath(voiceDir_ + "message.amr");
    // The whole body is 6 + 100 * 32 = 3206 bytes. Cutting 5 leaves 27 of the 32 bytes of the last
    // frame, so 99 whole frames remain.
    server_.reply("POST", "/voice/get_voice", namedReply("voice_1", amr.substr(0, amr.size() - 5)));
    ASSERT_TRUE(run("calls = {} voice:downloadVoiceFile('voice_1', record)"));
    // This body arrives with a good status and a name but is no AMR file, so the failure has to
    // come from the content.
    server_.reply("POST", "/voice/get_voice", namedReply("voice_2", "<html>gone</html>"));
    ASSERT_TRUE(run("voice:downloadVoiceFile('voice_2', record)"));

    EXPECT_EQ(joinedCalls(), "true:" + voiceDir_ + "chatVoiceFile.wav,false:" + voiceDir_);
    EXPECT_EQ(std::filesystem::file_size(voiceDir_ + "chatVoiceFile.wav"), 48u + 99u * 320u);
    ASSERT_TRUE(run("seconds = voice:getVoiceDuration('" + voiceDir_ + "chatVoiceFile.wav')"));
    // 99 frames are 15840 samples, and the part of a second is dropped, not rounded up.
    EXPECT_EQ(number("seconds"), 1) << "1.98 s, in whole seconds";
}

TEST_F(VoiceManagerBindingTest, ADownloadWithADamagedByteInsideIsPlayedWhole) {
    services::AVAudioRecorder::setSourceSamples(twoSeconds());
    ASSERT_TRUE(run("voice = VoiceManager:sharedManager() voice:startRecord(8) voice:endRecord()"));
    ASSERT_TRUE(VoiceConverter::wavToAmr(voiceDir_ + "8.wav", voiceDir_ + "message.amr"));
    std::string amr = *foundation::FileManager::contentsAtPath(voiceDir_ + "message.amr");
    // Offset 1606 lies just behind the header and the first 50 frames, so the extra byte stands
    // where the next frame should begin.
    amr.insert(6 + 50 * 32, "\x48");  // a byte of a reserved frame type between frames 50 and 51
    server_.reply("POST", "/voice/get_voice", namedReply("voice_1", amr));
    ASSERT_TRUE(run("calls = {} voice:downloadVoiceFile('voice_1', record)"));

    EXPECT_EQ(joinedCalls(), "true:" + voiceDir_ + "chatVoiceFile.wav");
    // All 100 frames come out: the extra byte yields no sound of its own, and the 50 frames behind
    // it are still found.
    EXPECT_EQ(std::filesystem::file_size(voiceDir_ + "chatVoiceFile.wav"), 48u + 100u * 320u);
}

TEST_F(VoiceManagerBindingTest, TheVoiceServerIsReadAtCreationUntilThePurge) {
    // The first manager is created while VOICE_URL is nil, and the value assigned afterwards does
    // not reach it.
    ASSERT_TRUE(
        run("VOICE_URL = nil first = VoiceManager:sharedManager() VOICE_URL = 'http://127.0.0.1:1/v'"));
    EXPECT_EQ(VoiceManager::existingManager()->voiceUrl(), "");
    // The recording is started but not ended before the purge. The script still holds the purged
    // manager in first, and a call through it has to raise an error.
    ASSERT_TRUE(run("VoiceManager:sharedManager():startRecord(4) VoiceManager:purgeManager()"));
    EXPECT_NE(errorOf("first:endRecord()"), "<no error>");
    // With the old manager gone, sharedManager makes a new one, which reads VOICE_URL as it is
    // now.
    ASSERT_TRUE(run("second = VoiceManager:sharedManager() path = second:getVoicePath()"));
    EXPECT_EQ(VoiceManager::existingManager()->voiceUrl(), "http://127.0.0.1:1/v");
    // The voice layer outlives the manager: the recording is still the current one.
    EXPECT_EQ(text("path"), voiceDir_ + "4.wav");
}
