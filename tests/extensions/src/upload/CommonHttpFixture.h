/*
 * Prepares and restores the surroundings of the CommonHttp tests. SetUp installs process-wide
 * state (clock, home path and base URL) and TearDown resets the clock, base URL, converter and
 * settings, so a test may change these freely. A derived class that overrides SetUp has to call
 * this one first, since the folder paths are filled in there.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "extensions/src/upload/CommonHttp.h"
#include "extensions/src/upload/CommonHttpSettings.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Home.h"
#include "tests/support/http/LoopbackHttpServer.h"

// A loopback avatar and voice server, a fresh home folder with the avatar cache and voice
// folders, and a clock standing still, so every request's wire form can be compared exactly.
class CommonHttpFixture : public ::testing::Test {
protected:
    static constexpr double kNow = 1'700'000'000.0;

    void SetUp() override {
        foundation::Clock::install(&clock_);
        // The process id and test name keep parallel runs apart. The removal below clears whatever
        // an aborted run left under the same name.
        home_ = std::filesystem::temp_directory_path() /
                ("common_http_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(home_);
        // Both folder paths below are built from documentsPath(), so the home path has to be in
        // place first.
        foundation::Home::setPath(home_.string());
        cacheDir_ = foundation::Home::documentsPath() + "/playerHead/";
        voiceDir_ = foundation::Home::documentsPath() + "/playerVoice/";
        std::filesystem::create_directories(cacheDir_);
        std::filesystem::create_directories(voiceDir_);
        CommonHttp::setHeadUrl(server_.url("/storage"));
    }

    void TearDown() override {
        CommonHttp::setHeadUrl("");
        // A converter may capture the test object, so it must not stay installed after the test.
        CommonHttp::setAmrToWavConverter(nullptr);
        CommonHttpSettings::install(CommonHttpSettings::buildDefaults());
        // The installed clock is a member of this fixture and dies with it, so it has to be taken
        // out here.
        foundation::Clock::install(nullptr);
        std::filesystem::remove_all(home_);
    }

    // A missing file gives nullopt and an empty one gives "", so tests can tell the two apart.
    static std::optional<std::string> readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static void writeFile(const std::filesystem::path& path, const std::string& contents) {
        std::ofstream(path, std::ios::binary) << contents;
    }

    // Names in the folder, sorted, so a case can compare what is left with what it expects.
    static std::string listing(const std::filesystem::path& folder) {
        // A directory iterator promises no order, hence the sort. Subfolders are listed too, and
        // an empty folder gives "".
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const auto& name : names) {
            joined += (joined.empty() ? "" : " ") + name;
        }
        return joined;
    }

    foundation::ManualClock clock_{kNow};
    testsupport::LoopbackHttpServer server_;
    std::filesystem::path home_;
    std::string cacheDir_;
    std::string voiceDir_;
};
