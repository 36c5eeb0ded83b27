/*
 * Checks hex encoding and digit parsing over every byte value and at the borders of the digit
 * ranges. Parsing reports a bad character as -1, which no byte from 0 to 255 can equal.
 */
#include <gtest/gtest.h>
#include <string>

#include "runtime/foundation/Hex.h"

namespace foundation {
namespace {

TEST(HexTest, EveryByteRoundTripsInBothLetterCases) {
    std::string allBytes;
    for (int byte = 0; byte < 256; ++byte) {
        allBytes += static_cast<char>(byte);
    }
    for (const Hex::Letters letters : {Hex::Letters::Lower, Hex::Letters::Upper}) {
        const std::string hex = Hex::encode(allBytes, letters);
        ASSERT_EQ(hex.size(), 512u);
        for (int byte = 0; byte < 256; ++byte) {
            // Byte n sits at positions 2n and 2n + 1, so 171 is read from 342 and 343 as "ab".
            EXPECT_EQ(Hex::pairValue(hex[2 * byte], hex[2 * byte + 1]), byte) << hex.substr(2 * byte, 2);
        }
    }
    // The length is given because the text starts with a zero byte and would otherwise be empty.
    EXPECT_EQ(Hex::encode(std::string("\x00\xab\xff", 3)), "00abff");
    EXPECT_EQ(Hex::encode(std::string("\x00\xab\xff", 3), Hex::Letters::Upper), "00ABFF");
    EXPECT_EQ(Hex::encode(""), "");
}

TEST(HexTest, CharactersNextToTheDigitRangesAreNotDigits) {
    // The first six sit directly before or after '0' to '9', 'A' to 'F' and 'a' to 'f', where a
    // bound that is off by one would show.
    for (const char c : {'/', ':', '@', 'G', '`', 'g', ' ', '\0', '\xff'}) {
        EXPECT_EQ(Hex::digitValue(c), -1) << static_cast<int>(c);
        EXPECT_EQ(Hex::pairValue(c, '0'), -1) << static_cast<int>(c);
        EXPECT_EQ(Hex::pairValue('0', c), -1) << static_cast<int>(c);
    }
}

}  // namespace
}  // namespace foundation
