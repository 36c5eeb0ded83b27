/*
 * Pins the platform SDK's ciphers to fixed answers: key and iv derived from a seed, AES text in
 * hex, the hex helpers, and Triple DES in Base64. The AES tests work through the shared QGameData,
 * where resetRand sets seed, key and iv together and encrypt and decrypt then use them. Text can
 * therefore be decrypted only under the seed it was encrypted with, and each of these tests sets
 * its seed first. The Triple DES test passes its key and iv directly and does not touch that
 * state.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform_sdk/Class/Model/QAESHelper.h"
#include "platform_sdk/Class/Model/QDESBase64.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

// Computed with the openssl command line and an independent implementation, so the client and
// the fake server are never checked only against each other.
struct SeedCase {
    const char* seed;
    const char* key;
    const char* iv;
};

struct CipherCase {
    const char* seed;
    const char* plain;
    const char* cipher;
};

using CipherTest = PlatformFixture;

// Key and iv hold the same 16 characters in opposite order: for the first seed the key begins 178b
// and the iv ends b871. A change to the key derivation therefore changes both.
TEST_F(CipherTest, SeedGivesKeyFromOddDigestCharactersAndItsReverseAsIv) {
    const SeedCase cases[] = {
        {"0000000000", "178b1fc98c7fd02c", "c20df7c89cf1b871"},
        {"abcdefghij", "957929be5a611486", "684116a5eb929759"},
        {"a1b2c3d4e5", "bbe1bc4ffd88052e", "e25088dff4cb1ebb"},
    };
    QGameData& data = QGameData::shareInstance();
    for (const auto& c : cases) {
        data.resetRand(std::string(c.seed));
        EXPECT_EQ(data.s, c.seed);
        EXPECT_EQ(data.key, c.key) << c.seed;
        EXPECT_EQ(data.iv, c.iv) << c.seed;
    }
}

// The lengths show the padding. Empty text gives 32 hex digits, one block of 16 bytes, and the 11
// bytes of abc|def|ghi also fit in one. The 16 bytes of 0123456789abcdef give 64 digits, because a
// full block is followed by a block of padding.
TEST_F(CipherTest, KnownAnswersEncryptAndDecryptBack) {
    const CipherCase cases[] = {
        {"0000000000", "", "201e962f3ab5419110f0c2e1bf6f204d"},
        {"0000000000", "abc|def|ghi", "797d87401cab9a300b354b999e84edae"},
        {"0000000000", "0123456789abcdef",
         "59bc438ae01330f509abdf101ea00bc394615c662e2739588a7341878a088311"},
        {"abcdefghij", "{\"retcode\":0}", "4f481b5798558b55b1aa2380bf9f4d3c"},
        {"a1b2c3d4e5", "1001|2002", "366eab5c1622b7e1fc610b33e65f5e39"},
        {"a1b2c3d4e5", "(null)|00000000-0000-0000-0000-000000000000",
         "4750b4b16a2530386f79b8124e16b1b1def2cc7347b8f73632e0a6b2999807a5887b806543f8a2f9e72bda1cb7120ff6"},
        {"a1b2c3d4e5", "demo_user|secret1|00000000-0000-0000-0000-000000000000",
         "bcb397400a816439c3b063b86b99300ba49a2c94b69e27f8c10e546dfd45c6e6ff24c04d20b324c2a6f689a9b28b1c9e55a"
         "d3cc8ce"
         "ca54f93c32372925a5bb41"},
    };
    QGameData& data = QGameData::shareInstance();
    for (const auto& c : cases) {
        data.resetRand(std::string(c.seed));
        EXPECT_EQ(data.encrypt(c.plain), std::optional<std::string>(c.cipher)) << c.plain;
        EXPECT_EQ(data.decrypt(c.cipher), std::optional<std::string>(c.plain)) << c.plain;
    }
}

TEST_F(CipherTest, DecryptionFailsOnPartialBlocksAndDropsNulsAndBadText) {
    QGameData& data = QGameData::shareInstance();
    data.resetRand(std::string("0000000000"));
    EXPECT_EQ(data.decrypt("201e962f3ab5419110f0c2e1bf6f20"), std::nullopt) << "15 bytes are no whole block";
    // The length is passed explicitly, since a string built from the literal alone would end at
    // the first NUL and the case would test nothing.
    EXPECT_EQ(data.decrypt(*data.encrypt(std::string("ab\0\0", 4))), "ab")
        << "trailing NULs go with the filler";
    // Characters beyond ASCII come back whole.
    EXPECT_EQ(data.decrypt(*data.encrypt("pässwörd|密码")), "pässwörd|密码");
    // A key that is not the writer's gives bytes that are no UTF-8 text.
    const std::string cipher = *data.encrypt("pässwörd");
    // Changing the seed replaces key and iv, so the cipher made above is now read with the wrong
    // ones. Decryption still returns a value, so a caller can't tell a wrong key from a missing
    // result.
    data.resetRand(std::string("abcdefghij"));
    const auto wrongKey = data.decrypt(cipher);
    ASSERT_TRUE(wrongKey.has_value());
    EXPECT_NE(*wrongKey, "pässwörd");
}

// Two digits make one byte, in either case. In 0aFf1 the last digit has no partner and is dropped.
// In a?zz the first pair stops after a and gives 0x0a, and the second has no digit and gives 0x00.
TEST_F(CipherTest, HexTextReadsPairsAsFarAsTheirDigestsGo) {
    EXPECT_EQ(QAESHelper::hexStringFromData(std::string("\x00\xab\xff", 3)), "00abff");
    EXPECT_EQ(QAESHelper::hexStringFromData(""), "");
    EXPECT_EQ(QAESHelper::stringToHexData("0aFf1"), std::string("\x0a\xff", 2)) << "odd character ignored";
    EXPECT_EQ(QAESHelper::stringToHexData("a?zz"), std::string("\x0a\x00", 2))
        << "bad pairs as far as digits go";
}

TEST_F(CipherTest, RandomSeedsUseDigitsAndLowercaseLetters) {
    QGameData& data = QGameData::shareInstance();
    data.resetRand();
    const std::string first = data.s;
    data.resetRand();
    EXPECT_EQ(first.size(), 10u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos) << first;
    // Two draws of 10 characters out of 36 could in principle be equal, but the chance is too
    // small to matter.
    EXPECT_NE(first, data.s);
    // Shows that encrypt is the AES helper applied to the current key and iv, also when the seed
    // is random.
    EXPECT_EQ(*data.encrypt("x"), QAESHelper::AES128Encrypt("x", data.key, data.iv).value());
}

// Triple DES takes a 24-byte key and an 8-byte iv, which are the lengths used here. The 9 bytes of
// demo_user pad to 16, and Base64 turns these into 24 characters.
TEST_F(CipherTest, TripleDesDecryptsTheLegacyFormatAndNeedsItsKey) {
    const std::string key = "0123456789abcdefghijklmn";
    const std::string iv = "12345678";
    EXPECT_EQ(QDESBase64::TripleDES("cBb7c9yQtHI/30cn5kF7+Q==", QDESBase64::Decrypt, key, iv), "demo_user");
    EXPECT_EQ(QDESBase64::TripleDES("MDrJF/QPOMU3uyYTcXF6dyyWh/1px2U+", QDESBase64::Decrypt, key, iv),
              "secret|with|bars");
    EXPECT_EQ(QDESBase64::TripleDES("demo_user", QDESBase64::Encrypt, key, iv), "cBb7c9yQtHI/30cn5kF7+Q==");
    EXPECT_EQ(QDESBase64::TripleDES("cBb7c9yQtHI/30cn5kF7+Q==", QDESBase64::Decrypt, "", ""), std::nullopt)
        << "no legacy key set";
    EXPECT_EQ(QDESBase64::TripleDES("not base64!", QDESBase64::Decrypt, key, iv), std::nullopt);
}

}  // namespace
