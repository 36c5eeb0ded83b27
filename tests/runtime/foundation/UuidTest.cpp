/*
 * Checks the form of generated UUIDs and the hook that replaces the generator for tests.
 */
#include <gtest/gtest.h>
#include <cctype>
#include <string>

#include "runtime/foundation/Uuid.h"

namespace foundation {
namespace {

TEST(UuidTest, RandomUpperCaseVersionFour) {
    const std::string first = Uuid::generateUpper();
    ASSERT_EQ(first.size(), 36u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The groups are 8-4-4-4-12 digits long, which puts the dashes at 8, 13, 18 and 23.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(first[i], '-') << first;
        } else {
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(first[i])) &&
                        !std::islower(static_cast<unsigned char>(first[i])))
                << first;
        }
    }
    // The first digit of the third group holds the UUID version.
    EXPECT_EQ(first[14], '4') << first;
    EXPECT_NE(Uuid::generateUpper(), first);
}

TEST(UuidTest, TestsCanFixTheValues) {
    Uuid::setGeneratorForTesting([] { return std::string("00000000-0000-4000-8000-000000000001"); });
    EXPECT_EQ(Uuid::generateUpper(), "00000000-0000-4000-8000-000000000001");
    // Null brings back random values; a generator left in place would leak into later tests of the
    // same process.
    Uuid::setGeneratorForTesting(nullptr);
    EXPECT_NE(Uuid::generateUpper(), "00000000-0000-4000-8000-000000000001");
}

}  // namespace
}  // namespace foundation
