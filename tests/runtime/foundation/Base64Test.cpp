/*
 * Checks Base64 in both directions, then the decoder's strictness. Decoding gives a result that
 * tests false for malformed text, which keeps a failure apart from a valid empty string.
 */
#include <gtest/gtest.h>
#include <string>

#include "runtime/foundation/Base64.h"

namespace foundation {
namespace {

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::encode(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(Base64::decode(c.text), c.bytes) << c.text;
    }
    // Line breaks and spaces between the characters are skipped.
    EXPECT_EQ(Base64::decode("Zm9v\n YmFy"), "foobar");
    // 256 bytes leave one over after groups of three, so this also covers a padded end.
    const std::string allBytes = [] {
        std::string bytes;
        for (int byte = 0; byte < 256; ++byte) {
            bytes += static_cast<char>(byte);
        }
        return bytes;
    }();
    EXPECT_EQ(Base64::decode(Base64::encode(allBytes)), allBytes);
}

TEST(Base64Test, RejectsMalformedText) {
    // In turn: a foreign character, a lone character, padding in the middle, too much padding, too
    // little, and data after the padding.
    for (const char* text : {"Zm9v!", "Z", "Zm=v", "Zg===", "Zg=", "Zm9vYg==Zg=="}) {
        EXPECT_FALSE(Base64::decode(text)) << text;
    }
}

}  // namespace
}  // namespace foundation
