/*
 * Gives the avatar and voice tests a common environment: Lua globals that point the managers at a
 * local server, a script function that logs handler calls, and helpers for making pictures, files
 * and replies. SetUp() prepares the script side before a test creates a manager, and TearDown()
 * clears the process-wide objects and settings that would otherwise reach the next test.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "extensions/luabinding/UploadRes_luabinding.h"
#include "extensions/src/ImagePicker/PngEncoder.h"
#include "extensions/src/VoiceConverter/VoiceConverter.h"
#include "extensions/src/VoiceRecorder/VoiceLayer_IOS.h"
#include "extensions/src/upload/CommonHttp.h"
#include "extensions/src/upload/HeadManager.h"
#include "extensions/src/upload/VoiceManager.h"
#include "runtime/foundation/Home.h"
#include "runtime/services/AVAudioPlayer.h"
#include "runtime/services/AVAudioRecorder.h"
#include "runtime/services/AVAudioSession.h"
#include "runtime/uikit/UIImagePickerController.h"
#include "tests/extensions/luabinding/ModuleFixture.h"
#include "tests/support/http/LoopbackHttpServer.h"

// The UploadRes module opened into the engine's state, "HEAD_URL" and "VOICE_URL" naming a
// loopback server, and every manager, layer and audio stand-in gone again after the test.
// Script handlers append "<first>:<second>" to the global list `calls`; `joinedCalls()` reads it.
class UploadResFixture : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        ASSERT_TRUE(open(luaopen_UploadRes_luabinding));
        // The URLs must be in place before a script asks for a manager, since the voice manager
        // reads VOICE_URL once, when it is created. record() turns both arguments into text, so a
        // missing value is logged as "nil".
        ASSERT_TRUE(run("HEAD_URL = '" + server_.url("/storage") + "'\n" + "VOICE_URL = '" +
                        server_.url("/voice") + "'\n" +
                        "calls = {}\n"
                        "function record(a, b) calls[#calls + 1] = tostring(a) .. ':' .. tostring(b) end"));
        // As the application installs it at launch.
        CommonHttp::setAmrToWavConverter(&VoiceConverter::amrToWav);
        // Both paths end in a slash, so tests append file names directly.
        cacheDir_ = foundation::Home::documentsPath() + "/playerHead/";
        voiceDir_ = foundation::Home::documentsPath() + "/playerVoice/";
    }

    void TearDown() override {
        // A test may have created no manager or deleted it already; deleting a null pointer does
        // nothing.
        delete HeadManager::existingManager();
        VoiceManager::purgeManager();
        VoiceLayer_IOS::purgeForTesting();
        uikit::UIImagePickerController::resetForTesting();
        services::AVAudioPlayer::resetForTesting();
        services::AVAudioRecorder::resetForTesting();
        services::AVAudioSession::resetForTesting();
        // These settings are static and outlive the fixture object, so they are put back by hand.
        CommonHttp::setHeadUrl("");
        CommonHttp::setAmrToWavConverter(nullptr);
        // The base class is torn down last, the reverse of SetUp().
        ModuleFixture::TearDown();
    }

    // Joins the log with commas, for example "true:voice_77,false:". An empty log gives an empty
    // string.
    std::string joinedCalls() {
        run("joined = table.concat(calls, ',')");
        return text("joined");
    }

    // Makes a PNG of one uniform colour, since the tests look at its size alone. Four bytes per
    // pixel make 64 bytes for 4 by 4. The result is dereferenced unchecked, so the encoding has to
    // succeed.
    static std::string pngOfSize(int width, int height) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 0x40);
        return *PngEncoder::encodeRgba(pixels, width, height);
    }

    // An output stream does not create directories, so the parents are made first. The temporary
    // stream closes at the end of its statement, which leaves the file complete for the caller.
    static void writeFile(const std::string& path, const std::string& contents) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }

    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    // The server names a stored or delivered file in the file_name header, and the body is needed
    // just for downloads.
    static testsupport::HttpReply namedReply(const std::string& name, const std::string& body = "") {
        testsupport::HttpReply reply;
        reply.headers = {{"file_name", name}};
        reply.body = body;
        return reply;
    }

    static testsupport::HttpReply statusReply(int status) {
        testsupport::HttpReply reply;
        reply.status = status;
        return reply;
    }

    // As a member it exists before SetUp() asks for its URLs and lasts until after TearDown().
    testsupport::LoopbackHttpServer server_;
    std::string cacheDir_;
    std::string voiceDir_;
};
