/*
 * Checks the frame codec in both directions: the exact bytes it writes, then the messages it reads
 * back. A frame is four length digits for the whole frame, four for the type name, then the type
 * name and the content. A digit is one byte holding a base-100 value plus 28, highest first, so a
 * total of 11 is written as 28 28 28 39. Lengths that disagree with the bytes present are expected
 * to be cut down, not to make decoding fail.
 */
#include "extensions/src/TVWork/TVWorkFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Takes ints so that cases can list byte values above 127, such as 200, without a narrowing error
// where char is signed.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values) {
        out.push_back(static_cast<char>(value));
    }
    return out;
}

// A copy of the frame in a buffer of exactly its size, so that the sanitizers see any read
// beyond it (a std::string's spare capacity would hide one).
class ExactBuffer {
public:
    // An empty frame still gets one byte of storage, but size_ stays 0, so the view exposes none
    // of it.
    explicit ExactBuffer(const std::string& frame)
        : size_(frame.size()), bytes_(new char[frame.empty() ? 1 : frame.size()]) {
        frame.copy(bytes_.get(), frame.size());
    }
    // The view borrows the buffer. In the tests the ExactBuffer is a temporary that lives to the
    // end of the full expression, which is long enough for decode to run.
    std::string_view view() const { return {bytes_.get(), size_}; }

private:
    std::size_t size_;
    std::unique_ptr<char[]> bytes_;
};

TEST(TVWorkFrameTest, WritesLengthDigits) {
    struct Case {
        const char* name;
        int value;
        bool written;
        std::string digits;
    };
    // 12345 splits into 0, 1, 23 and 45, giving 28 29 51 73. The largest value is 99 in all four
    // digits, and 99 + 28 = 127.
    const std::vector<Case> cases = {
        {"zero", 0, true, bytes({28, 28, 28, 28})},
        {"one", 1, true, bytes({28, 28, 28, 29})},
        {"12345", 12345, true, bytes({28, 29, 51, 73})},
        {"one million", 1000000, true, bytes({29, 28, 28, 28})},
        {"largest", 99999999, true, bytes({127, 127, 127, 127})},
        {"one over the largest", 100000000, false, bytes({1, 2, 3, 4})},
        {"negative", -1, false, bytes({1, 2, 3, 4})},
    };
    for (const Case& c : cases) {
        // The output starts with recognisable values, so a refused length also proves that nothing
        // was written.
        unsigned char out[4] = {1, 2, 3, 4};
        EXPECT_EQ(TVWorkFrame::writeLength(c.value, out), c.written) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), c.digits) << c.name;
        if (c.written) {
            EXPECT_EQ(TVWorkFrame::readLength(out), c.value) << c.name;
        }
    }
}

TEST(TVWorkFrameTest, EncodesTheServersFrames) {
    struct Case {
        const char* name;
        std::string typeName;
        std::string content;
        std::string frame;
    };
    // The total counts the eight length bytes too: "Login.Req" and "hello" make 8 + 9 + 5 = 22,
    // written as 50, and the name's 9 is written as 37.
    const std::vector<Case> cases = {
        {"short", "A", "bc", bytes({28, 28, 28, 39, 28, 28, 28, 29}) + "Abc"},
        {"empty", "", "", bytes({28, 28, 28, 36, 28, 28, 28, 28})},
        {"message", "Login.Req", "hello", bytes({28, 28, 28, 50, 28, 28, 28, 37}) + "Login.Reqhello"},
        {"zero byte in the content", "T", std::string("a\0b", 3),
         bytes({28, 28, 28, 40, 28, 28, 28, 29}) + "T" + std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        const auto frame = TVWorkFrame::encode(c.typeName, c.content);
        ASSERT_TRUE(frame.has_value()) << c.name;
        EXPECT_EQ(*frame, c.frame) << c.name;
        // The server reads the frame up to its ending zero.
        EXPECT_EQ(frame->c_str()[frame->size()], '\0') << c.name;
    }
}

TEST(TVWorkFrameTest, RoundTripsTextAndBinaryContent) {
    std::string everyByte;
    for (int value = 0; value < 256; ++value) {
        everyByte.push_back(static_cast<char>(value));
    }
    struct Case {
        const char* name;
        TVWorkMessage message;
    };
    // The long content needs all four digits: 8 + 8 + 1234567 = 1234583, which splits into 1, 23,
    // 45 and 83.
    const std::vector<Case> cases = {
        {"empty", {"", ""}},
        {"type name only", {"Heartbeat", ""}},
        {"content only", {"", "payload"}},
        {"text", {"Chat.Send", "你好, world"}},
        {"every byte value", {"Proto.Bin", everyByte}},
        {"zero bytes in both parts", {std::string("T\0n", 3), std::string("\0\0x\0", 4)}},
        {"long content", {"Map.Data", std::string(1234567, 'm')}},
    };
    for (const Case& c : cases) {
        const auto frame = TVWorkFrame::encode(c.message.typeName, c.message.content);
        ASSERT_TRUE(frame.has_value()) << c.name;
        EXPECT_EQ(TVWorkFrame::decode(ExactBuffer(*frame).view()), c.message) << c.name;
    }
}

TEST(TVWorkFrameTest, RefusesMessagesLongerThanTheDigitsHold) {
    // 8 length bytes + 99999992 bytes is one more than four digits can express.
    const std::string content(99999992, 'x');
    EXPECT_FALSE(TVWorkFrame::encode("", content).has_value());
    EXPECT_FALSE(TVWorkFrame::encode(std::string_view(content).substr(0, 2), content).has_value());
}

TEST(TVWorkFrameTest, DecodesShortAndLyingFramesWithinTheirBytes) {
    const std::string header = bytes({28, 28, 28, 39, 28, 28, 28, 29});
    struct Case {
        const char* name;
        std::string frame;
        TVWorkMessage expected;
    };
    // With "Abc" the frame has 11 bytes. A total digit of 38 means 10 and leaves "b" as content;
    // 33 means 5, which ends inside the header and gives an empty message. The byte 200 has to be
    // read as unsigned, 172, and then cut to 11; as a negative char it would count as zero and
    // lose the message.
    const std::vector<Case> cases = {
        {"nothing", "", {"", ""}},
        {"shorter than the header", bytes({28, 28, 28, 39, 28, 28}), {"", ""}},
        {"header only", header, {"", ""}},
        {"all lengths zero", bytes({28, 28, 28, 28, 28, 28, 28, 28}) + "Abc", {"", ""}},
        {"length bytes below 28 read as zero", bytes({27, 0, 28, 39, 1, 2, 3, 29}) + "Abc", {"A", "bc"}},
        {"total beyond the frame", bytes({28, 28, 99, 28, 28, 28, 28, 29}) + "Abc", {"A", "bc"}},
        {"type name beyond the total", bytes({28, 28, 28, 39, 28, 28, 28, 99}) + "Abc", {"Abc", ""}},
        {"type name beyond the frame", bytes({127, 127, 127, 127, 127, 127, 127, 127}) + "Ab", {"Ab", ""}},
        {"total shorter than the frame", bytes({28, 28, 28, 38, 28, 28, 28, 29}) + "Abc", {"A", "b"}},
        {"total inside the header", bytes({28, 28, 28, 33, 28, 28, 28, 29}) + "Abc", {"", ""}},
        {"length bytes above 127", bytes({28, 28, 28, 200, 28, 28, 28, 29}) + "Abc", {"A", "bc"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TVWorkFrame::decode(ExactBuffer(c.frame).view()), c.expected) << c.name;
    }

    // Every cut of a real frame stays inside the bytes that were given.
    const std::string frame = *TVWorkFrame::encode("Login.Req", "token=abc");
    // The frame has 8 + 9 + 9 = 26 bytes. Below eight bytes the bound is 8, so both parts must be
    // empty; a cut at 12 allows at most four bytes of message.
    for (std::size_t size = 0; size <= frame.size(); ++size) {
        const TVWorkMessage message = TVWorkFrame::decode(ExactBuffer(frame.substr(0, size)).view());
        EXPECT_LE(8 + message.typeName.size() + message.content.size(), std::max<std::size_t>(size, 8))
            << "cut at " << size;
    }
}

}  // namespace
