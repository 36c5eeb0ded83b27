#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform_sdk/Class/Public/QelPlatformSettings.h"
#include "runtime/foundation/Clock.h"

// A fresh device and SDK for every test: a manual clock, a temporary home, keychain and bundle,
// test settings with known keys, and every singleton the SDK touches back in its first state.
class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    foundation::ManualClock& clock() { return clock_; }
    void writeBundleFile(const std::string& relativePath, std::string_view contents) const;
    // Settings of the test device: loopback API root (set by API tests), known account keys.
    static QelPlatformSettings testSettings();
    // Installs the test settings with this API root (a fake server's).
    static void installApiRoot(const std::string& apiRootUrl);

    // Runs the main loop in real time until the condition holds (replies come from a worker
    // thread); false after the time-out.
    static bool runMainLoopUntil(const std::function<bool()>& condition, double timeoutSeconds = 10.0);
    // Runs what is posted to the main loop now.
    static void drainMainLoop();
    // Until the platform's requests and every transfer have been answered and their replies
    // handled on the main loop; false after the time-out.
    static bool waitForPlatformReplies();

private:
    static void resetDevice();

    foundation::ManualClock clock_;
    std::filesystem::path root_;
};
