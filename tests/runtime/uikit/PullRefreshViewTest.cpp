#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/UITableView.h"

namespace uikit {
namespace {

class PullRefreshViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::RunLoop::main().resetForTesting();
        table->addHeaderWithAction([this] { loads.push_back("header"); });
        table->addFooterWithAction([this] { loads.push_back("footer"); });
    }
    // The actions hold a pointer to this fixture, so none may stay queued in the shared run loop
    // once the fixture is gone.
    void TearDown() override { foundation::RunLoop::main().resetForTesting(); }
    static void runLoop() { foundation::RunLoop::main().runDue(); }

    std::shared_ptr<UITableView> table = std::make_shared<UITableView>(CGRectMake(0, 50, 300, 400));
    std::vector<std::string> loads;
};

TEST_F(PullRefreshViewTest, AFingerRefreshesOnlyWhenReleasedPastThePullDistance) {
    struct Case {
        const char* name;
        double distance;
        std::string textWhilePulled;
        bool refreshes;
    };
    // The limit itself counts as far enough: exactly kPullDistance refreshes on release, one point
    // less does not.
    const Case cases[] = {
        {"short pull", PullRefreshView::kPullDistance - 1, "下拉可以刷新", false},
        {"pull past the distance", PullRefreshView::kPullDistance, "松开马上刷新", true},
    };
    for (const Case& c : cases) {
        loads.clear();
        const auto& header = table->header();
        header->fingerPulledBy(c.distance);
        EXPECT_EQ(header->statusLabel()->text(), c.textWhilePulled) << c.name;
        header->fingerLifted();
        EXPECT_EQ(header->isRefreshing(), c.refreshes) << c.name;
        // Lifting the finger only schedules the action; it must not run inside the touch handling.
        EXPECT_TRUE(loads.empty()) << c.name << ": the action waits for the run loop";
        runLoop();
        EXPECT_EQ(loads, c.refreshes ? std::vector<std::string>{"header"} : std::vector<std::string>{})
            << c.name;
        if (c.refreshes) {
            EXPECT_EQ(header->statusLabel()->text(), "正在刷新...") << c.name;
        }
        // Also called after the short pull, where no refresh is running, and must then simply
        // leave the idle text in place.
        table->headerEndRefreshing();
        EXPECT_EQ(header->statusLabel()->text(), "下拉可以刷新") << c.name;
    }
}

TEST_F(PullRefreshViewTest, OneLoadAtATimeAndNoneAfterTheRefreshingEnded) {
    table->footer()->pullForTesting();
    table->footer()->pullForTesting();
    // Two pulls and one begin call arrive during the same refresh, yet only the first may schedule
    // a load.
    table->footerBeginRefreshing();
    runLoop();
    EXPECT_EQ(loads, std::vector<std::string>{"footer"});
    EXPECT_EQ(table->footer()->statusLabel()->text(), "正在刷新...");

    loads.clear();
    table->headerBeginRefreshing();
    // Ending before the run loop has had its turn must cancel the load already scheduled by the
    // begin call.
    table->headerEndRefreshing();
    runLoop();
    EXPECT_TRUE(loads.empty());
    table->footerEndRefreshing();
    EXPECT_EQ(table->footer()->statusLabel()->text(), "上拉可以加载更多数据");
}

TEST_F(PullRefreshViewTest, AStripGoneWithItsTableRunsNothing) {
    table->headerBeginRefreshing();
    // Destroys the table and its strips while an action is still queued. The queued work must
    // notice this and skip the action.
    table.reset();
    runLoop();
    EXPECT_TRUE(loads.empty());
}

TEST_F(PullRefreshViewTest, AFingerDraggingTheRowsPastAnEndReleasesThatStrip) {
    struct Case {
        const char* name;
        double fingerMove;  // down is positive
        std::string headerText, footerText;
        std::vector<std::string> loads;
        double restingOffset;  // while the strip refreshes
    };
    // The table has no rows: its strips still let it be pulled both ways. Pulling the content 64
    // points past an end takes a longer move of the finger.
    const Case cases[] = {
        {"a short pull down", 80, "下拉可以刷新", "上拉可以加载更多数据", {}, 0},
        {"a long pull down", 200, "松开马上刷新", "上拉可以加载更多数据", {"header"}, -64},
        {"a long pull up", -200, "下拉可以刷新", "松开马上加载更多数据", {"footer"}, 64},
    };
    for (const Case& c : cases) {
        loads.clear();
        table->beginDragging();
        table->dragFingerBy(CGPointMake(0, c.fingerMove));
        EXPECT_EQ(table->header()->statusLabel()->text(), c.headerText) << c.name;
        EXPECT_EQ(table->footer()->statusLabel()->text(), c.footerText) << c.name;
        table->endDragging();
        EXPECT_EQ(table->contentOffset(), CGPointMake(0, c.restingOffset))
            << c.name << ": a refreshing strip stays in view";
        runLoop();
        EXPECT_EQ(loads, c.loads) << c.name;
        // A finger pulling the rows further while they refresh lets them back to the same place.
        table->beginDragging();
        table->dragFingerBy(CGPointMake(0, c.fingerMove > 0 ? 30 : -30));
        table->endDragging();
        EXPECT_EQ(table->contentOffset(), CGPointMake(0, c.restingOffset)) << c.name;
        table->headerEndRefreshing();
        table->footerEndRefreshing();
        EXPECT_EQ(table->contentOffset(), CGPoint{}) << c.name << ": the rows go back once refreshed";
        EXPECT_FALSE(std::signbit(table->contentOffset().y)) << c.name << ": screen prints 0, not -0";
    }
}

// Serves two rows of 80 points, so the rows take up 160, below a section header whose view and
// height a test can change separately.
struct SectionedRows : UITableViewDataSource, UITableViewDelegate {
    std::shared_ptr<UIView> header = std::make_shared<UIView>();
    double headerHeight = 83;
    int tableViewNumberOfRowsInSection(UITableView&, int) override { return 2; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, NSIndexPath) override {
        return std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
    }
    std::optional<double> tableViewHeightForRowAtIndexPath(UITableView&, NSIndexPath) override { return 80; }
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView&, int) override { return header; }
    std::optional<double> tableViewHeightForHeaderInSection(UITableView&, int) override {
        return headerHeight;
    }
};

TEST_F(PullRefreshViewTest, HeadersRowsAndFooterStackAndTheStripsSitOutsideThem) {
    struct Case {
        const char* name;
        bool withHeader;
        double headerHeight;
        double firstRowY;
    };
    // A header view shows only with a height above zero. The height counts even without a view: in
    // the last row no header appears, yet the first row still starts at 83.
    const Case cases[] = {
        {"header 83", true, 83, 83},
        {"header view but no height", true, 0, 0},
        {"no header view", false, 83, 83},
    };
    for (const Case& c : cases) {
        SectionedRows rows;
        rows.headerHeight = c.headerHeight;
        if (!c.withHeader) {
            rows.header = nullptr;
        }
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        // The width of 0 is not kept: the table stretches its footer view to its own 300 points
        // and keeps just the height of 10.
        table->setTableFooterView(std::make_shared<UIView>(CGRectMake(0, 0, 0, 10)));
        table->reloadData();
        const bool headerShown = c.withHeader && c.headerHeight > 0;
        ASSERT_EQ(table->headerViewForSection(0) != nullptr, headerShown) << c.name;
        if (headerShown) {
            EXPECT_EQ(table->headerViewForSection(0)->frame(), CGRectMake(0, 0, 300, 83)) << c.name;
        }
        ASSERT_EQ(table->visibleCells().size(), 2u) << c.name;
        EXPECT_EQ(table->visibleCells()[0]->frame().origin.y, c.firstRowY) << c.name;
        // With an 83-point header the rows end at 83 + 160 = 243, where the footer view starts;
        // its 10 points bring the content height to 253.
        EXPECT_EQ(table->tableFooterView()->frame(), CGRectMake(0, c.firstRowY + 160, 300, 10)) << c.name;
        EXPECT_EQ(table->contentHeight(), c.firstRowY + 170) << c.name;
        // The strips lie outside the content height: the header strip ends at 0, just above the
        // content, and the footer strip starts where the content ends.
        EXPECT_EQ(table->header()->frame(), CGRectMake(0, -64, 300, 64)) << c.name;
        EXPECT_EQ(table->footer()->frame(), CGRectMake(0, c.firstRowY + 170, 300, 64)) << c.name;
        // The table outlives this round while rows does not, so both pointers are cleared before
        // rows is destroyed.
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
}

}  // namespace
}  // namespace uikit
