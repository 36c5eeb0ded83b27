/*
 * Checks that the shared manager hands out one random upper-case UUID and repeats it until it is
 * reset or given a fixed one.
 */
#include "runtime/services/AdvertisingIdentifier.h"

#include <gtest/gtest.h>

#include <regex>

namespace services {
namespace {

TEST(ASIdentifierManager, OneUpperCaseUUIDForTheRun) {
    ASIdentifierManager& manager = ASIdentifierManager::sharedManager();
    // The manager is shared by the whole process, so an identifier from an earlier test has to go
    // first.
    manager.resetForTesting();

    const std::string identifier = manager.advertisingIdentifierUUIDString();
    EXPECT_TRUE(std::regex_match(identifier,
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
        << identifier;
    EXPECT_EQ(manager.advertisingIdentifierUUIDString(), identifier);
    EXPECT_TRUE(manager.isAdvertisingTrackingEnabled());

    manager.setAdvertisingIdentifierForTesting("00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(manager.advertisingIdentifierUUIDString(), "00000000-0000-0000-0000-000000000001");
    // Drops the fixed identifier, so the next read must give a different one.
    manager.resetForTesting();
    EXPECT_NE(manager.advertisingIdentifierUUIDString(), "00000000-0000-0000-0000-000000000001");
}

}  // namespace
}  // namespace services
