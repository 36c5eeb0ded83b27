#include "runtime/uikit/UITextView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace uikit {
namespace {

// Heights by the estimate the text view sets its text with: 12-point lines are 14.4 points apart,
// with 16 points of inset, wrapped within the width less 10.
TEST(UITextViewTest, ItsContentIsAsTallAsItsTextSetInItsWidth) {
    struct Case {
        const char* name;
        std::string text;
        double width;
        double contentHeight;
    };
    std::string chinese;
    for (int i = 0; i < 40; ++i) {
        chinese += "公";
    }
    const Case cases[] = {
        {"no text is one empty line", "", 260, 31},
        {"a short line", "Read this first", 260, 31},
        {"line breaks", "one\ntwo\n\nfour", 260, 74},
        // 20 whole-em characters fit in 250 points: 40 take two lines.
        {"wide characters wrap by the em", chinese, 260, 45},
        {"narrower view, more lines", chinese, 130, 74},
        {"ASCII is half an em", std::string(41, 'x'), 260, 31},
        {"and wraps past the width", std::string(42, 'x'), 260, 45},
    };
    for (const Case& c : cases) {
        UITextView view(CGRectMake(0, 0, c.width, 100));
        view.setText(c.text);
        EXPECT_EQ(view.contentSize().height, c.contentHeight) << c.name;
        EXPECT_EQ(view.contentSize().width, c.width) << c.name;
    }
}

TEST(UITextViewTest, ALongTextScrollsUnderAFingerAndAShortOneDoesNot) {
    auto view = std::make_shared<UITextView>(CGRectMake(5, 2, 260, 165));
    view->setText("short");
    EXPECT_FALSE(view->takesDrags());

    std::string announcement;
    for (int line = 0; line < 30; ++line) {
        announcement += "第" + std::to_string(line) + "条\n";
    }
    view->setText(announcement);
    ASSERT_TRUE(view->takesDrags());
    view->beginDragging();
    view->dragFingerBy(CGPointMake(0, -100));
    view->endDragging();
    EXPECT_EQ(view->contentOffset().y, 100);

    // A shorter text brings the offset back inside what it holds, and a wider frame re-wraps it.
    view->setText("short again");
    EXPECT_EQ(view->contentOffset().y, 0);
    view->setFont(UIFont::systemFontOfSize(40));
    view->setText(announcement);
    EXPECT_GT(view->contentSize().height, 30 * 48);
    view->setFrame(CGRectMake(0, 0, 260, 2000));
    EXPECT_FALSE(view->takesDrags()) << "the whole text fits";
}

}  // namespace
}  // namespace uikit
