#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/foundation/Clock.h"

// A fresh engine for every test: a manual clock, an empty bundle and home in a temporary folder,
// and the engine's singletons back in their first state before and after the test.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    foundation::ManualClock& clock() { return clock_; }
    const std::filesystem::path& bundlePath() const { return bundlePath_; }
    const std::filesystem::path& homePath() const { return homePath_; }
    // Writes a file under root, creating its folders; returns its path.
    static std::filesystem::path writeFile(const std::filesystem::path& path, std::string_view contents);

    static void resetEngine();

private:
    foundation::ManualClock clock_;
    std::filesystem::path root_;
    std::filesystem::path bundlePath_;
    std::filesystem::path homePath_;
};
