/*
 * Checks the in-memory side of Log and Trace, both of which keep process-wide lists that the tests
 * read back. Because those lists outlive a test, they are cleared around each use, by the fixture
 * for Log and by the test body for Trace.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "runtime/foundation/Log.h"
#include "runtime/foundation/Trace.h"

namespace foundation {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setOutput(nullptr);
        Log::clear();
    }
    void TearDown() override {
        Log::clear();
        Log::setOutput(stdout);
    }
};

TEST_F(LogTest, KeepsTheNewestLinesWithinItsBound) {
    for (int i = 0; i <= 10000; ++i) {
        Log::format("line %d", i);
    }
    const std::vector<std::string> lines = Log::lines();
    ASSERT_EQ(lines.size(), 10000u);
    EXPECT_EQ(lines.front(), "line 1");
    EXPECT_EQ(lines.back(), "line 10000");
}

TEST_F(LogTest, FormatsLongLinesWhole) {
    // The formatted line is 5010 characters long, so a formatter with a smaller fixed buffer would
    // cut off the "|42" at the end.
    const std::string longText(5000, 'x');
    Log::format("-------%s|%d", longText.c_str(), 42);
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines().front(), "-------" + longText + "|42");
}

TEST(TraceTest, FiltersByPrefixInOrder) {
    Trace::clear();
    Trace::record("Director.pause");
    Trace::record("Adapter.raiseApplicationEvent:2");
    Trace::record("Director.resume");
    EXPECT_EQ(Trace::entriesWithPrefix("Director."),
              (std::vector<std::string>{"Director.pause", "Director.resume"}));
    EXPECT_EQ(Trace::entries().size(), 3u);
    // Leaves nothing behind for other tests that read the shared trace.
    Trace::clear();
    EXPECT_TRUE(Trace::entries().empty());
}

}  // namespace
}  // namespace foundation
