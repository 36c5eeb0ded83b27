/*
 * Checks the layer that turns frames into cocos2d dictionaries with the keys typeName and
 * protoContent, and what it logs on the way. Messages are encoded, decoded into a dictionary and
 * read back through getCCStringObjValue. The dictionaries are autoreleased, so the fixture drains
 * the pool after a test. The log and the dump switch are shared by the whole process, so the
 * fixture also resets those.
 */
#include "extensions/src/TVWork/TVWork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCDictionary.h"
#include "CCPoolManager.h"
#include "CCString.h"
#include "extensions/src/TVWork/TVWorkFrame.h"
#include "runtime/foundation/Log.h"

using cocos2d::CCDictionary;
using cocos2d::CCString;

namespace {

class TVWorkTest : public ::testing::Test {
protected:
    // Log lines can still be searched while the output is null. Clearing them keeps an earlier
    // test's lines from satisfying a check here.
    void SetUp() override {
        foundation::Log::setOutput(nullptr);
        foundation::Log::clear();
    }
    void TearDown() override {
        TVWork::setFrameDumpsEnabled(false);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        foundation::Log::setOutput(stdout);
    }

    // Copies both values, zero bytes included. A missing key would read as an empty string, so
    // this alone can't tell an absent entry from an empty one; the count check in the first test
    // does.
    static TVWorkMessage read(CCDictionary* dictionary) {
        return {std::string(TVWork::getCCStringObjValue(dictionary->objectForKey("typeName"))),
                std::string(TVWork::getCCStringObjValue(dictionary->objectForKey("protoContent")))};
    }
};

TEST_F(TVWorkTest, DecodesFramesIntoADictionaryOfStrings) {
    struct Case {
        const char* name;
        TVWorkMessage message;
    };
    const std::vector<Case> cases = {
        {"text", {"Login.Req", "user=7&server=3"}},
        {"empty", {"", ""}},
        {"zero bytes in the content", {"Proto.Bin", std::string("\x08\x00\x12\x00\x00", 5)}},
    };
    for (const Case& c : cases) {
        const std::string frame = TVWork::encodeProto(c.message.typeName, c.message.content).value();
        CCDictionary* dictionary = TVWork::decodeProto(frame);
        ASSERT_NE(dictionary, nullptr) << c.name;
        EXPECT_EQ(dictionary->count(), 2u) << c.name;
        EXPECT_EQ(read(dictionary), c.message) << c.name;
    }

    // The text forms stop at the first zero byte, as C strings do.
    const std::string frame = TVWork::encodeProto("T", "ab").value();
    EXPECT_EQ(TVWork::encodeProto(nullptr, nullptr).value(), TVWork::encodeProto("", "").value());
    // Passing the frame as a C string works here because the length digits start at 28 and neither
    // part holds a zero byte.
    EXPECT_EQ(read(TVWork::decodeProto(frame.c_str())), (TVWorkMessage{"T", "ab"}));
    EXPECT_EQ(read(TVWork::decodeProto(static_cast<const char*>(nullptr))), (TVWorkMessage{"", ""}));
}

TEST_F(TVWorkTest, HandsTheDictionaryToThePool) {
    CCDictionary* dictionary = TVWork::decodeProto(TVWork::encodeProto("A", "bc").value());
    // The pool holds one reference and this adds a second. Draining the pool must leave exactly
    // one, which the final release gives up.
    dictionary->retain();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(dictionary->retainCount(), 1u);
    EXPECT_EQ(read(dictionary), (TVWorkMessage{"A", "bc"}));
    dictionary->release();
}

TEST_F(TVWorkTest, ReadsOnlyStringObjects) {
    CCString* binary = CCString::create(std::string("a\0b", 3));
    EXPECT_EQ(TVWork::getCCStringObjValue(binary), std::string_view("a\0b", 3));
    EXPECT_EQ(TVWork::getCCStringObjValue(CCDictionary::create()), "");
    EXPECT_EQ(TVWork::getCCStringObjValue(nullptr), "");
}

TEST_F(TVWorkTest, KeepsMessageContentsOffTheLogUnlessDumping) {
    // 8 + 9 + 12 bytes make the 29 in the log; as a digit that is 57, the hexadecimal 39 in the
    // dump below. The check that the content is absent has to come before dumping is turned on,
    // because the log is not cleared in between.
    const std::string frame = TVWork::encodeProto("Login.Req", "token=s3cret").value();
    TVWork::decodeProto(frame);
    EXPECT_TRUE(foundation::Log::contains("alllen=29"));
    EXPECT_TRUE(foundation::Log::contains("typeName=Login.Req"));
    EXPECT_FALSE(foundation::Log::contains("s3cret"));

    TVWork::setFrameDumpsEnabled(true);
    TVWork::decodeProto(frame);
    EXPECT_TRUE(foundation::Log::contains("1C\t1C\t1C\t39\t"));
    EXPECT_TRUE(foundation::Log::contains("token=s3cret"));
}

TEST_F(TVWorkTest, LogsLengthsBeyondTheDigits) {
    // Zero is below the lowest digit byte, 28, so a first byte still at zero shows that the
    // refused call did not write it.
    unsigned char digits[4] = {0, 0, 0, 0};
    EXPECT_FALSE(int2bytes(100000000, digits));
    EXPECT_TRUE(foundation::Log::contains("the intData must <= 99999999"));
    EXPECT_EQ(digits[0], 0);
    EXPECT_TRUE(int2bytes(1000000, digits));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(digits), 4), "\x1D\x1C\x1C\x1C");
}

}  // namespace
