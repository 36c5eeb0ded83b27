/*
 * Checks the arithmetic that estimates text sizes without a real font: line widths, line heights,
 * wrapping in a box, and the UTF-8 decoding beneath them. Most tests run a table of cases and
 * print the case's name on failure. Malformed bytes get special attention, since they must still
 * yield a width and must not lead the decoder beyond the end of the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextMetrics.h"

using cocos2d::TextBlock;
using cocos2d::TextMetrics;

namespace {

TEST(TextMetricsTest, LineWidthsFollowTheModel) {
    struct Case {
        const char* name;
        std::string text;
        int width;  // at 20 pixels
    };
    // Widths are summed as fractions and rounded up once per line: ten letters of 10.6 make 106,
    // whereas rounding each would give 110. In a malformed sequence each byte counts as one
    // ordinary letter, so the three surrogate bytes give 31.8 and then 32.
    const Case cases[] = {
        {"empty", "", 0},
        {"one ordinary letter", "a", 11},               // 10.6 up
        {"nine letters", "aaaaaaaaa", 96},              // 95.4 up
        {"ten letters round once", "aaaaaaaaaa", 106},  // not 10 × 11
        {"narrow", "i", 6},
        {"wide", "m", 16},
        {"narrow pair", "il", 12},
        {"wide pair", "mw", 32},
        {"space is narrow", " ", 6},
        {"two-byte letter", "\xC3\xA9", 12},
        {"CJK at the size", "\xE4\xB8\xAD\xE6\x96\x87", 40},
        {"four-byte emoji", "\xF0\x9F\x98\x80", 20},
        {"lone lead byte", "\xC3", 11},
        {"truncated at the end", "a\xE4\xB8", 32},  // three units of 0.53
        {"overlong slash", "\xC0\xAF", 22},
        {"surrogate", "\xED\xA0\x80", 32},
        {"stray continuation", "\x80", 11},
        {"control character", "\t", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextMetrics::lineWidth(c.text, 20), c.width) << c.name;
    }
}

TEST(TextMetricsTest, LineHeightRoundsUpFromTheSize) {
    EXPECT_EQ(TextMetrics::lineHeight(20), 24);
    // The values fit 1.2 times the size, rounded up: 12 gives 14.4 and so 15, while 20 gives
    // exactly 24.
    EXPECT_EQ(TextMetrics::lineHeight(12), 15);
    EXPECT_EQ(TextMetrics::lineHeight(10), 12);
    EXPECT_EQ(TextMetrics::lineHeight(28.8f), 35);
}

TEST(TextMetricsTest, BlocksBreakAtNewlinesAndWrapInTheirBox) {
    struct Case {
        const char* name;
        std::string text;
        float boxWidth;
        float boxHeight;
        std::vector<std::string> lines;
        int width;
        int height;
    };
    // A box side of 0 means no limit. A side that is set is reported as it stands, even when the
    // text is smaller. At 50 pixels four letters take 42.4 and a fifth would make 53, so ten
    // letters break as 4, 4 and 2. A box narrower than a letter still takes one letter per line,
    // or wrapping would not advance.
    const Case cases[] = {
        {"no text, no lines", "", 0, 0, {}, 0, 0},
        {"newline", "ab\ncd", 0, 0, {"ab", "cd"}, 22, 48},
        {"empty line counts", "a\n\na", 0, 0, {"a", "", "a"}, 11, 72},
        {"wraps after a space", "hello world", 60, 0, {"hello", "world"}, 60, 48},
        {"overflows at the space", "hello world", 54, 0, {"hello", "world"}, 54, 48},
        {"fits whole", "hello world", 200, 0, {"hello world"}, 200, 24},
        {"CJK wraps anywhere",
         "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97",
         45,
         0,
         {"\xE4\xB8\xAD\xE6\x96\x87", "\xE5\xAD\x97"},
         45,
         48},
        {"long word breaks", "aaaaaaaaaa", 50, 0, {"aaaa", "aaaa", "aa"}, 50, 72},
        {"narrower than a letter", "ab", 5, 0, {"a", "b"}, 5, 48},
        {"box height wins", "ab", 100, 40, {"ab"}, 100, 40},
    };
    for (const Case& c : cases) {
        const TextBlock block = TextMetrics::measure(c.text, 20, c.boxWidth, c.boxHeight);
        EXPECT_EQ(block.lines, c.lines) << c.name;
        EXPECT_EQ(block.width, c.width) << c.name;
        EXPECT_EQ(block.height, c.height) << c.name;
    }
}

TEST(TextMetricsTest, WalkNeverReadsPastTheText) {
    // Each prefix of a multi-byte sequence stops at the text's end.
    const std::string full = "\xF0\x9F\x98\x80";
    for (size_t length = 1; length < full.size(); ++length) {
        // The view ends early, but the bytes after it are still in memory. A decoder that read on
        // would find a whole emoji and report a valid step.
        const std::string_view cut(full.data(), length);
        size_t at = 0;
        size_t steps = 0;
        while (at < cut.size()) {
            const TextMetrics::Step step = TextMetrics::decode(cut, at);
            EXPECT_FALSE(step.valid) << length;
            at += step.length;
            ++steps;
        }
        // As many steps as bytes means that each broken byte is stepped over singly.
        EXPECT_EQ(steps, length);
    }
}

}  // namespace
