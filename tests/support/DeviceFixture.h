#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Value.h"

// A fresh device for every test: a manual clock, an empty application bundle and home in
// temporary folders, and every singleton of the device and of the shell back in its first state,
// before the test and after it.
class DeviceFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    foundation::ManualClock& clock() { return clock_; }
    const std::filesystem::path& bundlePath() const { return bundlePath_; }
    const std::filesystem::path& homePath() const { return homePath_; }

    // Writes a file into the bundle, creating its folders.
    void writeBundleFile(const std::string& relativePath, std::string_view contents) const;
    // Writes the bundle's Info.plist and has the main bundle read it again.
    void writeInfoPlist(const foundation::Value& dictionary) const;

    // Puts every singleton of the device and of the shell back to a fresh state, in an order in
    // which nothing calls into what was reset before it.
    static void resetDevice();

private:
    foundation::ManualClock clock_;
    std::filesystem::path root_;
    std::filesystem::path bundlePath_;
    std::filesystem::path homePath_;
};
