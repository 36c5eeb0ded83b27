/*
 * Checks two small views by geometry and content: a caption over a thin line, and a row of stars
 * for a score. Both are recomputed after a setter call, and the expected numbers follow from the
 * view's size or the star's index.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform_sdk/Class/View/AccountCenter/QSeparatorView.h"
#include "platform_sdk/Class/View/AccountCenter/QStarsView.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

class SmallViewsTest : public PlatformFixture {};

TEST_F(SmallViewsTest, SeparatorCentresItsCaptionOverAFullWidthLine) {
    QSeparatorView separator(uikit::CGRectMake(0, 0, 300, 40), "或者");
    EXPECT_EQ(separator.text(), "或者");
    // Both parts are centred vertically: in a height of 40 the 20-point label starts at 10 and the
    // 0.5-point line at 20 - 0.25 = 19.75. The label's x stays 33 whatever the width.
    EXPECT_EQ(separator.label()->frame(), uikit::CGRectMake(33, 10, 80, 20));
    EXPECT_EQ(separator.line()->frame(), uikit::CGRectMake(0, 19.75, 300, 0.5));
    separator.setFrame(uikit::CGRectMake(0, 0, 200, 60));
    EXPECT_EQ(separator.label()->frame(), uikit::CGRectMake(33, 20, 80, 20));
    EXPECT_EQ(separator.line()->frame(), uikit::CGRectMake(0, 29.75, 200, 0.5));
    separator.setText("其他");
    EXPECT_EQ(separator.label()->text(), "其他");
}

TEST_F(SmallViewsTest, StarsShowTheScore) {
    writeBundleFile("Qel_Image.bundle/qel_star_on", "png");
    writeBundleFile("Qel_Image.bundle/qel_star_off", "png");
    struct Case {
        double score;
        int on;
    };
    // Only whole stars light up, so 2.5 gives 2, and scores outside 0 to 5 are clamped: 9 gives 5
    // and -1 gives 0.
    const Case cases[] = {{0, 0}, {2.5, 2}, {3, 3}, {5, 5}, {9, 5}, {-1, 0}};
    for (const Case& c : cases) {
        QStarsView stars;
        stars.setScore(c.score);
        for (int k = 0; k < QStarsView::kStarCount; ++k) {
            const auto& star = stars.star(k);
            EXPECT_EQ(star->frame(), uikit::CGRectMake(k * 13, 0, 11, 11));
            ASSERT_NE(star->image(), nullptr) << c.score;
            EXPECT_EQ(star->image()->name(),
                      std::string("Qel_Image.bundle/") + (k < c.on ? "qel_star_on" : "qel_star_off"))
                << "score " << c.score << " star " << k + 1;
        }
    }
}

}  // namespace
