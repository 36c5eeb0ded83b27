/*
 * Sends touches through a TouchRouter to a table in a key window and checks which of row selection
 * and button action results. TwoRows is both data source and delegate, and the button reports to
 * it too, so one list shows what fired and in which order. The shared application is reset before
 * and after, as the window is made key in state that outlives the test.
 */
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

// Two rows of 45 points, the second holding a button as the gift-pack rows do.
class TwoRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    int tableViewNumberOfRowsInSection(UITableView&, int) override { return 2; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, NSIndexPath path) override {
        auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
        if (path.row == 1) {
            auto button = std::make_shared<UIButton>(CGRectMake(200, 5, 60, 30));
            // The action captures this, so the TwoRows object must still exist whenever the button
            // can fire.
            button->addTouchUpInsideAction([this](UIButton&) { events.push_back("button"); });
            cell->addSubview(button);
        }
        return cell;
    }
    std::optional<double> tableViewHeightForRowAtIndexPath(UITableView&, NSIndexPath) override { return 45; }
    void tableViewDidSelectRowAtIndexPath(UITableView&, NSIndexPath path) override {
        events.push_back("row " + std::to_string(path.row));
    }
    std::vector<std::string> events;
};

TEST(TouchRouterTest, AFingerLiftedWhereItBeganOnARowSelectsItButNotThroughAButtonOrADrag) {
    UIApplication::sharedApplication().resetForTesting();
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    window->makeKeyAndVisible();
    auto table = std::make_shared<UITableView>(CGRectMake(0, 100, 320, 90));
    TwoRows rows;
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    window->addSubview(table);
    table->reloadData();

    TouchRouter router;
    // Both phases carry the same touch id, 1, and no move comes between them, so a drag shows only
    // in the distance between the two points.
    const auto finger = [&](CGPoint down, CGPoint up) {
        router.deliver(UITouchPhase::Began, UITouch{1, down});
        router.deliver(UITouchPhase::Ended, UITouch{1, up});
    };
    finger({100, 120}, {102, 121});  // row 0
    finger({100, 160}, {100, 160});  // row 1, beside its button
    // The table starts at y 100 and row 1 at 45 within it, so y 160 is 15 into the row; with x 220
    // that lies inside the button's 200 to 260 by 5 to 35.
    finger({220, 160}, {220, 160});  // the button of row 1
    finger({100, 120}, {100, 300});  // a drag from row 0
    // Comparing the whole list also proves that the button press added no second "row 1" and the
    // drag added nothing.
    EXPECT_EQ(rows.events, (std::vector<std::string>{"row 0", "row 1", "button"}));
    // The table was given plain pointers to rows, which is declared later and so destroyed first;
    // clearing them keeps the table from holding dangling ones.
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
    UIApplication::sharedApplication().resetForTesting();
}

}  // namespace
}  // namespace uikit
