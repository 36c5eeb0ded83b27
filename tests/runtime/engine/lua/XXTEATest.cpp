/*
 * Checks the XXTEA encrypt and decrypt pair from outside, through sizes, round trips and refusals,
 * without fixed cipher bytes. Encryption returns a plain byte vector, while decryption returns an
 * optional that is empty when the data cannot be recovered, so the round trips assert a value
 * before reading it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XXTEA.h"

namespace {

std::vector<unsigned char> bytesOf(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

TEST(XXTEA, RoundTripsEveryLengthAroundTheWordSize) {
    const std::vector<unsigned char> key = bytesOf("dev8key!");
    struct Case {
        const char* name;
        std::size_t length;
        std::size_t cipherLength;
    };
    // Cipher sizes follow from the plain length rounded up to four-byte words plus one more word,
    // with two words as the minimum. Five bytes take 8 + 4 = 12, seventeen take 20 + 4 = 24, and
    // empty input still gives 8.
    const Case cases[] = {
        {"empty", 0, 8},    {"one byte", 1, 8},    {"three bytes", 3, 8},
        {"one word", 4, 8}, {"five bytes", 5, 12}, {"seventeen bytes", 17, 24},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> plain(c.length);
        for (std::size_t i = 0; i < c.length; ++i) {
            plain[i] = static_cast<unsigned char>(0xA5 ^ (i * 37));
        }
        const std::vector<unsigned char> cipher = cocos2d::xxtea::encrypt(plain, key);
        EXPECT_EQ(cipher.size(), c.cipherLength) << c.name;
        // Shorter inputs have no four plain bytes to compare, and begin() + 4 would run past their
        // end.
        if (c.length >= 4) {
            EXPECT_NE(std::vector<unsigned char>(cipher.begin(), cipher.begin() + 4),
                      std::vector<unsigned char>(plain.begin(), plain.begin() + 4))
                << c.name;
        }
        const auto decrypted = cocos2d::xxtea::decrypt(cipher, key);
        ASSERT_TRUE(decrypted.has_value()) << c.name;
        EXPECT_EQ(*decrypted, plain) << c.name;
    }
}

TEST(XXTEA, KeyIsZeroPaddedToSixteenBytes) {
    const std::vector<unsigned char> plain = bytesOf("print('hello')");
    std::vector<unsigned char> padded = bytesOf("dev8key!");
    padded.resize(16, 0);
    EXPECT_EQ(cocos2d::xxtea::encrypt(plain, bytesOf("dev8key!")), cocos2d::xxtea::encrypt(plain, padded));
}

TEST(XXTEA, WrongKeyOrDamagedDataDoesNotDecrypt) {
    const std::vector<unsigned char> plain = bytesOf("local answer = 42\nreturn answer\n");
    const std::vector<unsigned char> cipher = cocos2d::xxtea::encrypt(plain, bytesOf("dev8key!"));

    EXPECT_FALSE(cocos2d::xxtea::decrypt(cipher, bytesOf("wrongkey")).has_value());
    // The 32-byte text encrypts to 36 bytes, so dropping one leaves 35, which is no whole number
    // of words.
    std::vector<unsigned char> cut(cipher.begin(), cipher.end() - 1);
    EXPECT_FALSE(cocos2d::xxtea::decrypt(cut, bytesOf("dev8key!")).has_value());
    // One word is below the eight-byte minimum.
    EXPECT_FALSE(cocos2d::xxtea::decrypt(std::vector<unsigned char>(4, 0), bytesOf("dev8key!")).has_value());
}

}  // namespace
