/*
 * Checks that the default offset from GMT matches the machine's zone at a given moment, unless a
 * fixed offset is set.
 */
#include "runtime/services/TimeZone.h"

#include <gtest/gtest.h>

#include <ctime>

namespace services {
namespace {

TEST(TimeZone, FollowsTheMachinesZoneUnlessATestFixesAnOffset) {
    const double moment = 1797881445;
    const std::time_t seconds = static_cast<std::time_t>(moment);
    std::tm local{};
    ASSERT_NE(localtime_r(&seconds, &local), nullptr);
    EXPECT_EQ(TimeZone::defaultSecondsFromGMT(moment), local.tm_gmtoff);

    TimeZone::setDefaultForTesting(-5 * 3600);
    EXPECT_EQ(TimeZone::defaultSecondsFromGMT(moment), -5 * 3600);
    // The empty optional lifts the fixed -18000 seconds and brings back the machine's zone.
    TimeZone::setDefaultForTesting(std::nullopt);
    EXPECT_EQ(TimeZone::defaultSecondsFromGMT(moment), local.tm_gmtoff);
}

}  // namespace
}  // namespace services
