/*
 * Checks that uniqueDeviceIdentifier creates one upper-case UUID, stores it in the keychain and
 * gives the same one after a reinstallation. The identifier is also remembered within the process,
 * so the fixture clears that memory around each test. reinstall() clears it too, which leaves the
 * keychain as the one place the old value can come back from.
 */
#include "extensions/ios/device/DeviceIdentifier.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "runtime/foundation/Home.h"
#include "runtime/foundation/Keychain.h"
#include "runtime/foundation/KeychainItem.h"
#include "runtime/foundation/Log.h"
#include "tests/support/DeviceFixture.h"

namespace {

class DeviceIdentifierTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        resetDeviceIdentifierForTesting();
    }
    void TearDown() override {
        resetDeviceIdentifierForTesting();
        DeviceFixture::TearDown();
    }

    // Deleting the application and installing it again: the home is wiped, the keychain stays,
    // and the new process remembers nothing.
    static void reinstall() {
        foundation::Home::removeApplicationDataForTesting();
        // The stored items have to survive this reset, since both tests expect the old identifier
        // after it.
        foundation::Keychain::shared().resetForTesting();
        resetDeviceIdentifierForTesting();
    }

    // Accepts the 8-4-4-4-12 form: 32 digits and 4 hyphens make 36 characters, with the hyphens at
    // indexes 8, 13, 18 and 23. Lower-case hex digits are refused.
    static bool isUpperCaseUuid(const std::string& text) {
        if (text.size() != 36) {
            return false;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
            // std::isdigit is undefined for negative values, which a plain char may hold.
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (hyphenPlace ? c != '-' : !(std::isdigit(c) || (c >= 'A' && c <= 'F'))) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(DeviceIdentifierTest, CreatedOnceAndKeptInTheKeychainAcrossReinstallation) {
    const std::string identifier = uniqueDeviceIdentifier();
    EXPECT_TRUE(isUpperCaseUuid(identifier)) << identifier;
    EXPECT_EQ(foundation::KeychainItem("deviceIdentifier").objectForKey(foundation::kSecAttrAccount),
              identifier);
    // This line marks a successful store; the test with the refused write expects it to be absent.
    EXPECT_TRUE(foundation::Log::contains("set uniqueIdentifier."));

    EXPECT_EQ(uniqueDeviceIdentifier(), identifier);
    reinstall();
    EXPECT_EQ(uniqueDeviceIdentifier(), identifier);
    EXPECT_FALSE(foundation::Log::contains(identifier)) << "the identifier is personal data";
}

TEST_F(DeviceIdentifierTest, AKeychainThatRefusesTheWriteStillGivesOneIdentifierForTheProcess) {
    foundation::Keychain::shared().setFailWritesForTesting(true);
    const std::string identifier = uniqueDeviceIdentifier();
    EXPECT_TRUE(isUpperCaseUuid(identifier)) << "never an empty identifier: " << identifier;
    EXPECT_EQ(uniqueDeviceIdentifier(), identifier);
    EXPECT_TRUE(foundation::Log::contains("the keychain did not keep the new identifier"));
    EXPECT_FALSE(foundation::Log::contains("set uniqueIdentifier."));

    // Once the keychain takes writes again, the identifier already handed out is the one kept.
    foundation::Keychain::shared().setFailWritesForTesting(false);
    // This call has to come before reinstall(): it is the chance to store the remembered
    // identifier. Without it the process memory would be wiped with nothing in the keychain, and a
    // new identifier would follow.
    EXPECT_EQ(uniqueDeviceIdentifier(), identifier);
    reinstall();
    EXPECT_EQ(uniqueDeviceIdentifier(), identifier);
    EXPECT_FALSE(foundation::Log::contains(identifier));
}

}  // namespace
