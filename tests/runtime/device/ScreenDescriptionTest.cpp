/*
 * Builds small view trees in a key window and compares the text lines that describe them, one line
 * for a view, indented by depth. Each test adds its views to the fixture's window and then asks
 * for a description, which is taken anew on every call and so reflects the views' current state.
 * The tests cover which text or picture a view reports, how control characters in a text are
 * written, the title of the navigation bar, and the frames of table rows after scrolling. Some
 * expectations pick a line by class name and others by position, so the order in which views are
 * added matters.
 */
#include "runtime/device/ScreenDescription.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIImageView.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UINavigationController.h"
#include "runtime/uikit/UITableView.h"
#include "runtime/uikit/UITextView.h"
#include "runtime/uikit/UIWindow.h"

namespace uikit {
namespace {

// GoogleTest builds a new fixture for each test, so every test gets its own empty window of
// 320x480. It must be made key in SetUp, because the description starts from the key window.
class ScreenDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIApplication::sharedApplication().resetForTesting();
        window->makeKeyAndVisible();
    }
    void TearDown() override { UIApplication::sharedApplication().resetForTesting(); }

    // The line of the first view of the class, without its indent.
    static std::string lineOf(const std::string& className) {
        for (const std::string& line : ScreenDescription::ofKeyWindow()) {
            const std::size_t start = line.find_first_not_of(' ');
            // The space after the class name is part of the match, so "UITableView" does not stop
            // at a "UITableViewCell" line.
            if (line.compare(start, className.size() + 1, className + " ") == 0) {
                return line.substr(start);
            }
        }
        // A missing view yields a text that matches none of the expectations, so the test fails
        // with the class name in its message instead of crashing.
        return "no " + className;
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
};

TEST_F(ScreenDescriptionTest, EveryViewShowsTheTextAPlayerReadsOnIt) {
    auto textView = std::make_shared<UITextView>(CGRectMake(10, 10, 300, 100));
    textView->setText("Read \"this\"\nfirst");
    auto waiting = std::make_shared<UIButton>(CGRectMake(10, 120, 100, 30));
    waiting->setTitle("Send");
    // The button has a title for each of two states and is then disabled, so the description must
    // pick "Wait 60s" over "Send".
    waiting->setTitle("Wait 60s", UIControlState::Disabled);
    waiting->setEnabled(false);
    auto close = std::make_shared<UIButton>(CGRectMake(260, 120, 60, 40));
    // The image is set for the normal state only, yet the button is disabled: the expected line
    // still names it, so the normal image stands in where the disabled state has none.
    close->setImage(std::make_shared<UIImage>("Qel_Image.bundle/qel_close_off", CGSize{}),
                    UIControlState::Normal);
    close->setEnabled(false);
    auto icon = std::make_shared<UIImageView>(std::make_shared<UIImage>("qel_icon_packs", CGSize{}),
                                              CGRectMake(10, 160, 57, 57));
    auto hud = std::make_shared<MBProgressHUD>(CGRectMake(0, 0, 320, 480));
    hud->setLabelText("正在请求...");
    // Buttons drawn on a background picture: with a title, the title is what a player reads.
    auto contacts = std::make_shared<UIButton>(CGRectMake(219, 354, 83, 23));
    auto confirm = std::make_shared<UIButton>(CGRectMake(168, 312, 120, 35));
    confirm->setTitle("快速登录");
    // Both buttons get the same background, but only one has a title. The background is reported
    // for the one without, and left out for the other.
    for (const auto& button : {contacts, confirm}) {
        button->setBackgroundImage(std::make_shared<UIImage>("Qel_Image.bundle/qel_kefu_btn_off", CGSize{}),
                                   UIControlState::Normal);
    }
    for (const auto& view :
         std::vector<std::shared_ptr<UIView>>{textView, waiting, close, icon, hud, contacts, confirm}) {
        // The order here fixes the indexes used below. The window's own line is number 0, so the
        // text view is 1, the buttons are 2 and 3, the icon 4, the HUD 5, and the last two buttons
        // 6 and 7.
        window->addSubview(view);
    }

    EXPECT_EQ(lineOf("UITextView"),
              "UITextView tag=0 frame=(10,10 300x100) text=\"Read \\\"this\\\" first\" offset=(0,0) "
              "content=(300x45)");
    EXPECT_EQ(lineOf("UIButton"), "UIButton tag=0 frame=(10,120 100x30) title=\"Wait 60s\" disabled");
    // lineOf finds only the first button, so the later ones are read by index, with the two-space
    // indent of a direct child of the window.
    EXPECT_EQ(ScreenDescription::ofKeyWindow()[3],
              "  UIButton tag=0 frame=(260,120 60x40) image=\"Qel_Image.bundle/qel_close_off\" disabled");
    EXPECT_EQ(lineOf("UIImageView"),
              "UIImageView tag=0 frame=(10,160 57x57) image=\"qel_icon_packs\" untouchable");
    EXPECT_EQ(lineOf("MBProgressHUD"), "MBProgressHUD tag=0 frame=(0,0 320x480) text=\"正在请求...\"");
    EXPECT_EQ(ScreenDescription::ofKeyWindow()[6],
              "  UIButton tag=0 frame=(219,354 83x23) background=\"Qel_Image.bundle/qel_kefu_btn_off\"");
    EXPECT_EQ(ScreenDescription::ofKeyWindow()[7],
              "  UIButton tag=0 frame=(168,312 120x35) title=\"快速登录\"");
}

TEST_F(ScreenDescriptionTest, ATextIsOneLineWithItsBreaksAsSpacesAndOtherControlsEscaped) {
    struct Case {
        const char* name;
        // A std::string rather than a C string, since the NUL case needs its explicit length of 3
        // to carry the bytes after the zero.
        std::string text;
        const char* shown;
    };
    // A CR directly followed by LF counts as one break, so the four characters LF, CR, LF, CR make
    // three breaks and three spaces. The last case holds the neighbours of the special ranges:
    // U+00A0 comes right after the C1 controls and U+2027 right before the line separator, and
    // both must pass unchanged.
    const Case cases[] = {
        {"LF", "a\nb", "a b"},
        {"CR", "a\rb", "a b"},
        {"CRLF as one break", "a\r\nb", "a b"},
        {"two breaks", "a\n\r\n\rb", "a   b"},
        {"line separator", "a\u2028b", "a b"},
        {"paragraph separator", "a\u2029b", "a b"},
        {"tab", "a\tb", "a\\u0009b"},
        {"NUL", std::string("a\0b", 3), "a\\u0000b"},
        {"escape and DEL", "\x1b[0m\x7f", "\\u001b[0m\\u007f"},
        {"next line (C1)", "a\u0085b", "a\\u0085b"},
        {"text around controls is kept", "\"中\"\\\u00a0\u2027", "\\\"中\\\"\\\\\u00a0\u2027"},
    };
    auto label = std::make_shared<UILabel>(CGRectMake(10, 10, 300, 20));
    auto textView = std::make_shared<UITextView>(CGRectMake(10, 40, 300, 100));
    window->addSubview(label);
    window->addSubview(textView);
    // Counted while both texts are still unset, so a break that leaked through as an extra line
    // would change the number.
    const std::size_t lineCount = ScreenDescription::ofKeyWindow().size();
    for (const Case& c : cases) {
        label->setText(c.text);
        textView->setText(c.text);
        const std::vector<std::string> lines = ScreenDescription::ofKeyWindow();
        EXPECT_EQ(lines.size(), lineCount) << c.name;
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << c.name << ": " << line;
        }
        // The closing quote makes the match cover the whole text: "a b" followed by anything else
        // would not be found.
        const std::string shown = std::string(" text=\"") + c.shown + "\"";
        EXPECT_NE(lineOf("UILabel").find(shown), std::string::npos) << c.name << ": " << lineOf("UILabel");
        EXPECT_NE(lineOf("UITextView").find(shown), std::string::npos)
            << c.name << ": " << lineOf("UITextView");
    }
}

TEST_F(ScreenDescriptionTest, TheNavigationBarShowsTheTitleOfTheScreenOnTop) {
    auto first = std::make_shared<UIViewController>();
    first->navigationItem().title = "账户中心";
    auto navigation = std::make_shared<UINavigationController>(first);
    window->addSubview(navigation->view());
    // Only the title part is looked for, which leaves the bar's frame and other details free to
    // change.
    EXPECT_NE(lineOf("UINavigationBar").find(" title=\"账户中心\""), std::string::npos)
        << lineOf("UINavigationBar");

    auto second = std::make_shared<UIViewController>();
    second->navigationItem().title = "修改密码";
    // Pushed without animation, and the line is read right after; the window still holds the same
    // navigation view.
    navigation->pushViewController(second, false);
    EXPECT_NE(lineOf("UINavigationBar").find(" title=\"修改密码\""), std::string::npos)
        << lineOf("UINavigationBar");
}

// Rows of 100 points, each with its number as the text.
class NumberedRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    int tableViewNumberOfRowsInSection(UITableView&, int) override { return 4; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, NSIndexPath path) override {
        // Every call makes a new cell, so no text is left over from a row shown earlier.
        auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
        cell->textLabel()->setText("row " + std::to_string(path.row));
        return cell;
    }
    // Four rows of 100 points give the 400 points of content height in the expected table line.
    std::optional<double> tableViewHeightForRowAtIndexPath(UITableView&, NSIndexPath) override { return 100; }
};

TEST_F(ScreenDescriptionTest, AScrolledTableShowsItsOffsetAndMovesItsRowsWithIt) {
    auto table = std::make_shared<UITableView>(CGRectMake(0, 80, 320, 100));
    NumberedRows rows;
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    window->addSubview(table);
    table->reloadData();
    // A row's top on screen is 80 + 100 * row - 150, which gives -70, 30, 130 and 230. The table
    // covers 80 to 180, so rows 0 and 3 lie wholly outside and are marked clipped, while a row
    // that shows in part is not.
    table->setContentOffset(CGPointMake(0, 150));

    std::vector<std::string> cells;
    for (const std::string& line : ScreenDescription::ofKeyWindow()) {
        // Keeps the table and its cells and drops the lines of other views, such as the window.
        // The space after "UITableView" is what tells the table from its cells.
        if (line.find("UITableViewCell") != std::string::npos ||
            line.find("UITableView ") != std::string::npos) {
            cells.push_back(line);
        }
    }
    // Rows 1 and 2 show in part; row 0 is scrolled up out of view and row 3 is still below it.
    EXPECT_EQ(cells, (std::vector<std::string>{
                         "  UITableView tag=0 frame=(0,80 320x100) offset=(0,150) content=(320x400)",
                         "    UITableViewCell tag=0 frame=(0,-70 320x100) clipped",
                         "    UITableViewCell tag=0 frame=(0,30 320x100)",
                         "    UITableViewCell tag=0 frame=(0,130 320x100)",
                         "    UITableViewCell tag=0 frame=(0,230 320x100) clipped",
                     }));
    // The table was given plain pointers to rows, which dies at the end of this test while the
    // fixture's window still holds the table.
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}

}  // namespace
}  // namespace uikit
