/*
 * Checks the text a UILabel holds and the colour ranges an NSAttributedString accepts. Ranges are
 * a location and a length counted in UTF-16 units, not bytes or visible characters, and one that
 * does not fit the text is refused with a log entry and leaves the string without a colour run.
 */
#include "runtime/uikit/UILabel.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>

#include "runtime/foundation/Log.h"
#include "runtime/uikit/NSAttributedString.h"

namespace uikit {
namespace {

// Dividing by 255.0 and not 255 matters: integer division would turn the three colour parts into
// 0.
constexpr UIColor kOrange{249 / 255.0, 184 / 255.0, 68 / 255.0, 1};

TEST(UILabelTest, PlainAndAttributedTextReplaceEachOther) {
    UILabel label;
    NSAttributedString attributed("您选择了移动卡的充值方式");
    // Counting from 0, units 4, 5 and 6 are the three characters that substringWithRange returns
    // below.
    ASSERT_TRUE(attributed.addForegroundColorAttribute(kOrange, NSRange{4, 3}));
    label.setAttributedText(attributed);
    EXPECT_EQ(label.text(), "您选择了移动卡的充值方式");
    ASSERT_TRUE(label.attributedText());
    EXPECT_EQ(label.attributedText()->foregroundColorRuns(),
              (std::vector<NSAttributedString::ColorRun>{{NSRange{4, 3}, kOrange}}));
    EXPECT_EQ(label.attributedText()->substringWithRange(NSRange{4, 3}), "移动卡");

    label.setText("plain");
    EXPECT_EQ(label.text(), "plain");
    EXPECT_FALSE(label.attributedText()) << "plain text drops the old colours";
}

TEST(UILabelTest, AColourPastTheTextsEndIsRefusedAndLogged) {
    struct Case {
        const char* name;
        NSRange range;
        bool added;
    };
    constexpr std::size_t kHuge = std::numeric_limits<std::size_t>::max();
    // 12 characters, each one UTF-16 unit; the emoji makes the second text 13 units.
    const Case cases[] = {
        {"the card's name", {4, 3}, true},
        {"the whole text", {0, 12}, true},
        {"empty at the end", {12, 0}, true},
        {"one past the end", {11, 2}, false},
        {"starting past the end", {13, 0}, false},
        {"a length that wraps around", {4, kHuge}, false},
        {"a location that wraps around", {kHuge, 2}, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or the message of an earlier refusal would still be found after a
        // range that was accepted.
        foundation::Log::clear();
        NSAttributedString text("您选择了移动卡的充值方式");
        EXPECT_EQ(text.addForegroundColorAttribute(kOrange, c.range), c.added) << c.name;
        // An accepted empty range still counts as a run.
        EXPECT_EQ(text.foregroundColorRuns().size(), c.added ? 1u : 0u) << c.name;
        EXPECT_EQ(foundation::Log::contains("past the end"), !c.added) << c.name;
    }
    NSAttributedString emoji("😀ab");
    // The emoji takes two units and each letter one, so the letters start at 2.
    EXPECT_EQ(emoji.length(), 4u);
    EXPECT_TRUE(emoji.addForegroundColorAttribute(kOrange, NSRange{2, 2}));
    EXPECT_EQ(emoji.substringWithRange(NSRange{2, 2}), "ab");
}

}  // namespace
}  // namespace uikit
