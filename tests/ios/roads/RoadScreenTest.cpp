/*
 * Checks Screen against one fixed listing: first that parsing gives back each kind of line with
 * its texts unescaped, then that the searches pick the right view. The expected indexes follow the
 * order of the view lines in the listing, so adding or moving one shifts them.
 */
#include "tests/ios/roads/RoadScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using roads::Screen;

// A listing as `screen` writes it: nested views, quoted texts with escapes, states, a keyboard
// and an alert.
const std::vector<std::string> kListing = {
    "screen: UIWindow tag=0 frame=(0,0 320x480)",
    "screen:   UITableView tag=0 frame=(0,134 320x80) offset=(0,12) content=(320x80)",
    "screen:     UITableViewCell tag=0 frame=(0,134 320x40)",
    "screen:       UIView tag=0 frame=(0,134 320x40)",
    "screen:         UILabel tag=0 frame=(0,134 0x0) text=\"支付宝\"",
    "screen:   UILabel tag=0 frame=(42,175.5 34x16) text=\"验证码\"",
    "screen:   UITextField tag=0 frame=(83,168.5 160x30) text=\"\" editing",
    "screen:   UIButton tag=3 frame=(20,332 280x35) title=\"say \\\"hi\\\" \\\\ bye\" disabled",
    "screen:   UIView tag=0 frame=(0,0 10x10) hidden",
    "screen:   UITextView tag=0 frame=(0,200 320x100) text=\"第一条\\u0009规则 \\u0085end\" offset=(0,0) "
    "content=(320x100)",
    "screen: keyboard keys",
    "screen: alert title=\"提示\" message=\"密码长度应在6-20之间！\" [0] \"确定\" [1] \"取消\"",
};

TEST(RoadScreenTest, ReadsViewsTextsStatesAndAlertsBackFromTheListing) {
    const Screen screen = Screen::parse(kListing);
    // Twelve entries give ten views, as the keyboard and alert lines are stored elsewhere. The
    // assertion stops the test before the indexes below could run past the end.
    ASSERT_EQ(screen.views.size(), 10u);
    const roads::ScreenView& button = screen.views[7];
    EXPECT_EQ(button.className, "UIButton");
    EXPECT_EQ(button.tag, 3);
    EXPECT_EQ(button.value("title"), "say \"hi\" \\ bye");
    EXPECT_TRUE(button.has("disabled"));
    EXPECT_EQ(button.tapCommand(), "tap 160 349.5");
    EXPECT_EQ(screen.views[1].value("offset"), "(0,12)");
    EXPECT_EQ(screen.views[9].value("text"), "第一条\t规则 \u0085end") << "control characters come back";
    EXPECT_EQ(screen.keyboard, std::vector<std::string>{"keyboard keys"});
    ASSERT_NE(screen.newestAlert(), nullptr);
    EXPECT_EQ(screen.newestAlert()->message, "密码长度应在6-20之间！");
    EXPECT_EQ(screen.newestAlert()->buttons, (std::vector<std::string>{"确定", "取消"}));
}

TEST(RoadScreenTest, FindsViewsByWhatTheyShowAndWhereTheySit) {
    const Screen screen = Screen::parse(kListing);
    const roads::ScreenView* label = screen.showing("支付宝");
    ASSERT_NE(label, nullptr);
    // Comparing addresses shows that the result is the listed element itself. The climb from the
    // label goes from depth 4 through the plain view at 3 to the cell at 2.
    EXPECT_EQ(screen.enclosing(*label, "UITableViewCell"), &screen.views[2]) << "the row that holds it";
    // The only button is listed after the label and does not hold it.
    EXPECT_EQ(screen.enclosing(*label, "UIButton"), nullptr);
    EXPECT_EQ(screen.fieldAfter("验证码"), &screen.views[6]);
    // views[8] has the same class and tag and is nearer the front, so only its hidden flag makes
    // the search go on to views[3].
    EXPECT_EQ(screen.ofClass("UIView", 0), &screen.views[3]) << "a hidden view is not on screen";
    EXPECT_EQ(screen.showing("nothing"), nullptr);
    // The search text is matched against the unescaped title, where the quote stands without its
    // backslash.
    EXPECT_EQ(screen.containing("hi\""), &screen.views[7]);
}

}  // namespace
