/*
 * Saves, loads and removes dictionaries under one name, resetting the shared keychain in between
 * so that the load has to come from what was stored. Bytes that can't be unarchived must load as
 * nothing too, and leave a log line.
 */
#include "platform_sdk/Class/Public/ZarnKeyChain.h"

#include <gtest/gtest.h>

#include "runtime/foundation/Keychain.h"
#include "runtime/foundation/Log.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

using ZarnKeyChainTest = PlatformFixture;

TEST_F(ZarnKeyChainTest, SavingTwiceKeepsTheSecondObjectAndDeleteForgetsIt) {
    ZarnKeyChain::save("item", foundation::Dictionary{{"a", "1"}});
    ZarnKeyChain::save("item", foundation::Dictionary{{"a", "2"}});
    foundation::Keychain::shared().resetForTesting();  // read back as a new process would
    EXPECT_EQ(ZarnKeyChain::load("item"), foundation::Value(foundation::Dictionary{{"a", "2"}}));
    ZarnKeyChain::remove("item");
    EXPECT_EQ(ZarnKeyChain::load("item"), std::nullopt);
    // The name fills both service and account, which is why the next test can plant raw bytes
    // under "item", "item".
    EXPECT_EQ(ZarnKeyChain::getKeychainQuery("item")["svce"], foundation::Value("item"));
    EXPECT_EQ(ZarnKeyChain::getKeychainQuery("item")["acct"], foundation::Value("item"));
}

TEST_F(ZarnKeyChainTest, DataThatIsNoArchiveLoadsAsNothingWithALine) {
    foundation::Keychain::shared().write("item", "item", "\x01garbage");
    EXPECT_EQ(ZarnKeyChain::load("item"), std::nullopt);
    EXPECT_TRUE(foundation::Log::contains("Unarchive of item failed")) << "the always-on line";
}

}  // namespace
