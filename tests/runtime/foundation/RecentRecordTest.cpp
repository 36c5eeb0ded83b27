#include "runtime/foundation/RecentRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/foundation/Trace.h"

namespace {

TEST(RecentRecordTest, PastItsLimitTheOldestQuarterGoesAndTheNewestStayInOrder) {
    std::vector<int> record;
    for (int entry = 1; entry <= 8; ++entry) {
        foundation::rememberRecent(record, entry, 8);
    }
    EXPECT_EQ(record, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "full, nothing dropped yet";
    foundation::rememberRecent(record, 9, 8);
    EXPECT_EQ(record, (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));

    for (int entry = 10; entry < 1000; ++entry) {
        foundation::rememberRecent(record, entry, 8);
        ASSERT_LE(record.size(), 8u);
        ASSERT_EQ(record.back(), entry);
    }
}

TEST(RecentRecordTest, TheTraceKeepsARecentWindowInALongRun) {
    foundation::Trace::clear();
    for (int line = 0; line < 10000; ++line) {
        foundation::Trace::record("Director.frame:" + std::to_string(line));
    }
    const std::vector<std::string> entries = foundation::Trace::entries();
    EXPECT_LT(entries.size(), 10000u);
    EXPECT_GE(entries.size(), 1000u);
    EXPECT_EQ(entries.back(), "Director.frame:9999");
    foundation::Trace::clear();
}

}  // namespace
