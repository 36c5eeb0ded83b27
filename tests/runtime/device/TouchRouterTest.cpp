#include "runtime/device/TouchRouter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UITableView.h"
#include "runtime/uikit/UIWindow.h"

namespace uikit {
namespace {

// Rows of 45 points, the second holding a button as the gift-pack rows do.
class Rows : public UITableViewDataSource, public UITableViewDelegate {
public:
    explicit Rows(int count) : count(count) {}
    int tableViewNumberOfRowsInSection(UITableView&, int) override { return count; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, NSIndexPath path) override {
        auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
        if (path.row == 1) {
            auto button = std::make_shared<UIButton>(CGRectMake(200, 5, 60, 30));
            button->addTouchUpInsideAction([this](UIButton&) { events.push_back("button"); });
            cell->addSubview(button);
        }
        return cell;
    }
    std::optional<double> tableViewHeightForRowAtIndexPath(UITableView&, NSIndexPath) override { return 45; }
    void tableViewDidSelectRowAtIndexPath(UITableView&, NSIndexPath path) override {
        events.push_back("row " + std::to_string(path.row));
    }
    int count;
    std::vector<std::string> events;
};

TEST(TouchRouterTest, AFingerLiftedWhereItBeganOnARowSelectsItButNotThroughAButtonOrADrag) {
    UIApplication::sharedApplication().resetForTesting();
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    window->makeKeyAndVisible();
    auto table = std::make_shared<UITableView>(CGRectMake(0, 100, 320, 90));
    Rows rows(2);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    window->addSubview(table);
    table->reloadData();

    TouchRouter router;
    const auto finger = [&](CGPoint down, CGPoint up) {
        router.deliver(UITouchPhase::Began, UITouch{1, down});
        router.deliver(UITouchPhase::Ended, UITouch{1, up});
    };
    finger({100, 120}, {102, 121});  // row 0
    finger({100, 160}, {100, 160});  // row 1, beside its button
    finger({220, 160}, {220, 160});  // the button of row 1
    finger({100, 120}, {100, 300});  // a drag from row 0
    EXPECT_EQ(rows.events, (std::vector<std::string>{"row 0", "row 1", "button"}));
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
    UIApplication::sharedApplication().resetForTesting();
}

TEST(TouchRouterTest, AFingerDragsATableAndRowsScrolledIntoViewTakeTapsWhereTheyShow) {
    UIApplication::sharedApplication().resetForTesting();
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    window->makeKeyAndVisible();
    // Four rows, 180 points of content, in a table two rows high: it scrolls 90 points.
    auto table = std::make_shared<UITableView>(CGRectMake(0, 100, 320, 90));
    Rows rows(4);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    window->addSubview(table);
    table->reloadData();

    TouchRouter router;
    const auto tap = [&](CGPoint at) {
        router.deliver(UITouchPhase::Began, UITouch{1, at});
        router.deliver(UITouchPhase::Ended, UITouch{1, at});
    };
    const auto drag = [&](CGPoint from, CGPoint to) {
        router.deliver(UITouchPhase::Began, UITouch{1, from});
        router.deliver(UITouchPhase::Moved, UITouch{1, to});
        const double whileDown = table->contentOffset().y;
        router.deliver(UITouchPhase::Ended, UITouch{1, to});
        return whileDown;
    };
    tap({100, 170});  // row 1
    EXPECT_EQ(drag({100, 170}, {100, 110}), 60);
    EXPECT_EQ(table->contentOffset().y, 60);
    tap({100, 170});  // row 2 now shows there
    // Past the last row the finger pulls less than it moves, and the rows go back when it lifts.
    const double pulled = drag({100, 120}, {100, 60});
    EXPECT_GT(pulled, 90);
    EXPECT_LT(pulled, 120);
    EXPECT_EQ(table->contentOffset().y, 90);
    tap({100, 180});  // row 3, scrolled into view
    drag({100, 110}, {100, 170});
    EXPECT_EQ(table->contentOffset().y, 30);
    tap({220, 130});  // the button of row 1
    // A finger that began on the button and moved scrolls: the button is not pressed.
    drag({220, 130}, {220, 150});
    EXPECT_EQ(table->contentOffset().y, 10);
    // A lift far from where the finger went down has dragged there too.
    router.deliver(UITouchPhase::Began, UITouch{1, {100, 110}});
    router.deliver(UITouchPhase::Ended, UITouch{1, {100, 95}});
    EXPECT_EQ(table->contentOffset().y, 25);
    EXPECT_EQ(rows.events, (std::vector<std::string>{"row 1", "row 2", "row 3", "button"}));
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
    UIApplication::sharedApplication().resetForTesting();
}

}  // namespace
}  // namespace uikit
