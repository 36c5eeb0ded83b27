#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/foundation/Clock.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIGestureRecognizer.h"
#include "runtime/uikit/UIKeyboard.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UITableView.h"
#include "runtime/uikit/UIViewAnimation.h"
#include "runtime/uikit/UIViewController.h"
#include "runtime/uikit/UIWindow.h"

namespace uikit {
namespace {

class CountingLayoutView : public UIView {
public:
    using UIView::UIView;
    // Only counts; the base class's own layout is not called.
    void layoutSubviews() override { ++layouts; }
    int layouts = 0;
};

class AppearanceController : public UIViewController {
public:
    explicit AppearanceController(std::string name, std::vector<std::string>* events)
        : name_(std::move(name)), events_(events) {}
    void viewWillAppear(bool) override { events_->push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { events_->push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { events_->push_back(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { events_->push_back(name_ + ".didDisappear"); }

private:
    std::string name_;
    // Owned by the test, so that several controllers write to one list in order. It must outlive
    // every controller that holds it.
    std::vector<std::string>* events_;
};

class Rows : public UITableViewDataSource, public UITableViewDelegate {
public:
    int tableViewNumberOfRowsInSection(UITableView&, int) override { return rows; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&,
                                                                    NSIndexPath indexPath) override {
        auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
        cell->textLabel()->setText("row " + std::to_string(indexPath.row));
        if (indexPath.row == 1) {
            cell->imageView()->setImage(std::make_shared<UIImage>("icon", CGSize{30, 20}));
        }
        return cell;
    }
    std::optional<double> tableViewHeightForRowAtIndexPath(UITableView&, NSIndexPath indexPath) override {
        return indexPath.row == 0 ? std::optional<double>(80) : std::nullopt;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView&, NSIndexPath indexPath) override {
        selected.push_back(indexPath.row);
    }
    int rows = 3;
    std::vector<int> selected;
};

class UIViewLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::Clock::install(&clock_);
        foundation::RunLoop::main().resetForTesting();
        foundation::NotificationCenter::defaultCenter().resetForTesting();
        UIApplication::sharedApplication().resetForTesting();
        UIScreen::mainScreen().resetForTesting();
        UIViewAnimation::resetForTesting();
    }
    void TearDown() override {
        UIApplication::sharedApplication().resetForTesting();
        foundation::NotificationCenter::defaultCenter().resetForTesting();
        foundation::RunLoop::main().resetForTesting();
        // Takes the fixture's own clock out of global reach before it is destroyed.
        foundation::Clock::install(nullptr);
    }

    foundation::ManualClock clock_;
};

TEST_F(UIViewLayoutTest, LayoutRunsOnResizeOnlyAndTagsAndPointsAreFoundThroughTheTree) {
    const auto view = std::make_shared<CountingLayoutView>(CGRectMake(0, 0, 100, 100));
    // Only the origin changes, and moving a view does not lay it out. The next call cuts the
    // height from 100 to 50, which does.
    view->setFrame(CGRectMake(10, 20, 100, 100));
    EXPECT_EQ(view->layouts, 0);
    view->setFrame(CGRectMake(10, 20, 100, 50));
    EXPECT_EQ(view->layouts, 1);
    // Lays out again although nothing has changed since the last pass, so the count rises to 2.
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 2);

    const auto row = std::make_shared<UIView>(CGRectMake(15, 60, 253, 42));
    const auto field = std::make_shared<UIView>(CGRectMake(50, 6, 160, 30));
    field->setTag(7);
    view->addSubview(row);
    row->addSubview(field);
    // The field is a grandchild of the view, so the search has to go deeper than direct subviews.
    EXPECT_EQ(view->viewWithTag(7), field);
    EXPECT_EQ(view->viewWithTag(8), nullptr);
    // Each origin on the way up is added: 1 + 50 + 15 = 66 and 2 + 6 + 60 = 68.
    EXPECT_EQ(field->convertPointToView(CGPointMake(1, 2), view.get()), CGPointMake(66, 68));
    // The root's own frame is in its screen's space, not part of the tree's coordinates.
    EXPECT_EQ(field->convertPointToView(CGPointMake(0, 0), nullptr), CGPointMake(65, 66));
    // The way down subtracts the row's origin, (15, 60), and a null view again means the root of
    // the tree.
    EXPECT_EQ(row->convertRectFromView(CGRectMake(0, 0, 5, 5), nullptr), CGRectMake(-15, -60, 5, 5));
    // The far edges are exclusive: y = 9.99 is inside a height of 10, and y = 10 is not.
    EXPECT_TRUE(CGRectContainsPoint(CGRectMake(0, 0, 10, 10), CGPointMake(0, 9.99)));
    EXPECT_FALSE(CGRectContainsPoint(CGRectMake(0, 0, 10, 10), CGPointMake(0, 10)));
}

TEST_F(UIViewLayoutTest, ControllersAppearWhenTheirViewJoinsAWindowAndTransitionsSwapInPlace) {
    std::vector<std::string> events;
    const auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    const auto root = std::make_shared<UIViewController>();
    window->setRootViewController(root);
    const auto sibling = std::make_shared<UIView>();
    const auto a = std::make_shared<AppearanceController>("a", &events);
    const auto b = std::make_shared<AppearanceController>("b", &events);

    // This parent is on no window, so joining it must not count as appearing.
    const auto detached = std::make_shared<UIView>();
    detached->addSubview(a->view());
    EXPECT_TRUE(events.empty());
    a->view()->removeFromSuperview();

    root->addChildViewController(a);
    root->view()->addSubview(a->view());
    // Added after a's view, which leaves that at index 0. The transition can then be seen to put
    // b's view in the same place and not at the end.
    root->view()->addSubview(sibling);
    EXPECT_EQ(events, (std::vector<std::string>{"a.willAppear", "a.didAppear"}));
    events.clear();

    // Both controllers must be children of the root before the transition, or it is refused as in
    // the last part of this test.
    root->addChildViewController(b);
    bool finished = false;
    // Even with a duration of 0 the completion is not called from inside this call; it waits for
    // the run loop.
    root->transitionFromViewController(a, b, 0, 0, {}, [&finished](bool done) { finished = done; });
    // The new controller appears fully between the two disappearing calls of the old one, so each
    // sees the other halfway through.
    EXPECT_EQ(events,
              (std::vector<std::string>{"a.willDisappear", "b.willAppear", "b.didAppear", "a.didDisappear"}));
    ASSERT_EQ(root->view()->subviews().size(), 2u);
    EXPECT_EQ(root->view()->subviews()[0], b->view());
    EXPECT_EQ(a->view()->superview(), nullptr);
    EXPECT_FALSE(finished);
    foundation::RunLoop::main().runDue();
    EXPECT_TRUE(finished);

    // Not a child: refused, nothing moves.
    const auto stranger = std::make_shared<AppearanceController>("c", &events);
    events.clear();
    root->transitionFromViewController(b, stranger, 0, 0, {}, {});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(root->view()->subviews()[0], b->view());
}

TEST_F(UIViewLayoutTest, AnimationsApplyAtOnceAndCompleteOnTheClock) {
    const auto view = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    bool completed = false;
    UIViewAnimation::animateWithDuration(
        0.3, [&] { view->setAlpha(0); }, [&completed](bool finished) { completed = finished; });
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(UIViewAnimation::recordedDurations(), std::vector<double>{0.3});
    // Stops just short of the 0.3 seconds; the last hundredth makes the completion due.
    foundation::RunLoop::main().advanceBy(0.29);
    EXPECT_FALSE(completed);
    foundation::RunLoop::main().advanceBy(0.01);
    EXPECT_TRUE(completed);
}

TEST_F(UIViewLayoutTest, TablesRealiseEveryRowAtTheirWidthAndForwardSelection) {
    Rows rows;
    const auto table = std::make_shared<UITableView>(CGRectMake(0, 0, 253, 120));
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->setRowHeight(40);
    table->reloadData();
    ASSERT_EQ(table->visibleCells().size(), 3u);
    EXPECT_EQ(table->visibleCells()[0]->frame(), CGRectMake(0, 0, 253, 80));
    EXPECT_EQ(table->visibleCells()[2]->frame(), CGRectMake(0, 120, 253, 40));
    EXPECT_EQ(table->visibleCells()[2]->contentView()->frame(), CGRectMake(0, 0, 253, 40));
    EXPECT_EQ(table->visibleCells()[1]->textLabel()->text(), "row 1");
    // Where a player reads a row's text: beside its image, or from the margin without one.
    EXPECT_EQ(table->visibleCells()[1]->imageView()->frame(), CGRectMake(15, 10, 30, 20));
    EXPECT_EQ(table->visibleCells()[1]->textLabel()->frame(), CGRectMake(60, 0, 178, 40));
    EXPECT_EQ(table->visibleCells()[2]->textLabel()->frame(), CGRectMake(15, 0, 223, 40));

    rows.rows = 1;
    table->reloadData();
    EXPECT_EQ(table->visibleCells().size(), 1u);
    EXPECT_EQ(table->subviews().size(), 1u);
    table->selectRowForTesting(NSIndexPath{0, 0});
    table->selectRowForTesting(NSIndexPath{0, 2});
    EXPECT_EQ(rows.selected, std::vector<int>{0});
}

TEST_F(UIViewLayoutTest, KeyboardAndOrientationArePostedWithTheirFrames) {
    // Fixes the screen size, since the keyboard's frame is worked out from it.
    UIScreen::mainScreen().setBoundsForTesting(CGRectMake(0, 0, 320, 480));
    std::vector<std::string> names;
    CGRect begin;
    foundation::NotificationCenter::defaultCenter().addObserver(
        this, "", nullptr, [&](const foundation::Notification& n) {
            names.push_back(n.name);
            if (n.name == UIKeyboardWillShowNotification) {
                begin = UIKeyboard::beginFrameFromUserInfo(n.userInfo);
            }
        });
    UIKeyboard::postWillShow(216);
    UIKeyboard::postWillHide();
    UIApplication::sharedApplication().setStatusBarOrientation(3);
    // The orientation is 3 already, so the second call posts nothing and the name appears once.
    UIApplication::sharedApplication().setStatusBarOrientation(3);
    // The callback refers to locals of this test, so it must be removed before they go out of
    // scope.
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
    // The keyboard starts just below the screen, at y = 480, with the screen's width and the
    // height that was posted.
    EXPECT_EQ(begin, CGRectMake(0, 480, 320, 216));
    EXPECT_EQ(names, (std::vector<std::string>{UIKeyboardWillShowNotification, UIKeyboardWillHideNotification,
                                               UIApplicationDidChangeStatusBarOrientationNotification}));
}

TEST_F(UIViewLayoutTest, TapRecognisersActOnlyWhileAttachedToAViewTakingTouches) {
    int taps = 0;
    auto tap = std::make_shared<UITapGestureRecognizer>([&taps](UIGestureRecognizer&) { ++taps; });
    // The recogniser belongs to no view yet, so the tap is ignored.
    tap->tapForTesting();
    EXPECT_EQ(taps, 0);
    const auto view = std::make_shared<UIView>();
    view->addGestureRecognizer(tap);
    tap->tapForTesting();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(tap->view(), view.get());
    // The recogniser stays attached, but a view that takes no touches passes none on to it.
    view->setUserInteractionEnabled(false);
    tap->tapForTesting();
    EXPECT_EQ(taps, 1);
    view->removeGestureRecognizer(tap.get());
    EXPECT_TRUE(view->gestureRecognizers().empty());
    // Removal must clear both sides: the view's list and the recogniser's link back, which can
    // still be read because the test owns the recogniser.
    EXPECT_EQ(tap->view(), nullptr);
}

}  // namespace
}  // namespace uikit
