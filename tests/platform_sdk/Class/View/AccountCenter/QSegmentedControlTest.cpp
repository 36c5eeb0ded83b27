/*
 * Builds segmented controls from titles or images, drives them through setSelectedIndex and
 * simulated button taps, and reads the result back from frames, colours, the selected index and
 * the layer. Most tests start from a fresh two-text control made by twoTabs(), so no test depends
 * on what another one left behind. Tap tests register callbacks first and then fire
 * touch-up-inside on a segment's button, which is the path a real finger takes into the control.
 * The remaining tests pin down the edges: indices out of range, null arguments, a control without
 * segments and a button that outlives its control.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/Class/View/AccountCenter/QSegmentedControl.h"

namespace {

// The 255.0 matters: 130 / 255.0 is about 0.51, whereas the integer division 130 / 255 would give
// 0 and turn the grey into black.
const uikit::UIColor kGrey130{130 / 255.0, 130 / 255.0, 130 / 255.0, 1};
const uikit::UIColor kWhite{1, 1, 1, 1};
const uikit::UIColor kFirstLook{244 / 255.0, 244 / 255.0, 244 / 255.0, 1};

std::shared_ptr<QSegmentedControl> twoTabs() {
    return QSegmentedControl::withItems({std::string("账号"), std::string("礼包")});
}

TEST(QSegmentedControlTest, LaysSegmentsOutWithOnePointGaps) {
    struct Case {
        const char* name;
        int segments;
        double width;
        std::vector<double> xs;
        std::vector<double> widths;
    };
    // Each segment gets an equal slot and all but the last give up one point as the gap. With
    // three segments in 300 points the slots are 100 wide, so the widths are 99, 99 and 100 while
    // the origins stay at 0, 100 and 200.
    const Case cases[] = {
        {"two", 2, 300, {0, 150}, {149, 150}},
        {"three", 3, 300, {0, 100, 200}, {99, 99, 100}},
        {"one", 1, 120, {0}, {120}},
    };
    for (const Case& c : cases) {
        std::vector<QSegmentedControl::Item> items;
        for (int i = 0; i < c.segments; ++i) {
            items.emplace_back("tab" + std::to_string(i));
        }
        auto control = QSegmentedControl::withItems(items);
        // The offset (10, 20) must not leak into the buttons: they are placed in the control's own
        // coordinates, so they are expected at y 0 and the first one at x 0.
        control->setFrame(uikit::CGRectMake(10, 20, c.width, 35));
        EXPECT_EQ(control->frame(), uikit::CGRectMake(10, 20, c.width, 35)) << c.name;
        // This is an ASSERT because the loop below dereferences the button of every expected
        // segment.
        ASSERT_EQ(control->numberOfSegments(), c.segments) << c.name;
        for (int i = 0; i < c.segments; ++i) {
            const auto button = control->buttonAtIndex(i);
            EXPECT_EQ(button->tag(), i) << c.name;
            EXPECT_EQ(button->title(), "tab" + std::to_string(i)) << c.name;
            EXPECT_EQ(button->frame(), uikit::CGRectMake(c.xs[i], 0, c.widths[i], 35)) << c.name << " " << i;
        }
    }
}

TEST(QSegmentedControlTest, ItemsStartLightThenTakeTheirLooksOnSelection) {
    auto control = twoTabs();
    for (int i = 0; i < 2; ++i) {
        // Creation already splits the title colours by selection, but the background is the same
        // light grey on both buttons until an index is set.
        EXPECT_EQ(control->buttonAtIndex(i)->backgroundColor(), kFirstLook) << i;
        EXPECT_EQ(control->buttonAtIndex(i)->titleFont(), uikit::UIFont::systemFontOfSize(15));
    }
    EXPECT_EQ(control->buttonAtIndex(0)->titleColorForState(uikit::UIControlState::Normal), kWhite);
    EXPECT_EQ(control->buttonAtIndex(1)->titleColorForState(uikit::UIControlState::Normal), kGrey130);

    control->setSelectedIndex(1);
    EXPECT_EQ(control->selectedIndex(), 1);
    EXPECT_EQ(control->buttonAtIndex(1)->backgroundColor(), kGrey130);
    EXPECT_EQ(control->buttonAtIndex(1)->titleColorForState(uikit::UIControlState::Normal), kWhite);
    EXPECT_EQ(control->buttonAtIndex(0)->backgroundColor(), kWhite);
    EXPECT_EQ(control->buttonAtIndex(0)->titleColorForState(uikit::UIControlState::Normal), kGrey130);
}

TEST(QSegmentedControlTest, AnIndexOutsideTheSegmentsUnselectsAllAndKeepsTheIndex) {
    // The valid indices are 0 and 1, so these are far past the end, below the start and the first
    // one past the end.
    for (const int index : {5, -1, 2}) {
        auto control = twoTabs();
        // Selecting 1 first gives both buttons their looks and makes the kept index
        // distinguishable from the initial 0.
        control->setSelectedIndex(1);
        control->setSelectedIndex(index);
        EXPECT_EQ(control->selectedIndex(), 1) << index;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(control->buttonAtIndex(i)->backgroundColor(), kWhite) << index << " " << i;
        }
    }
}

TEST(QSegmentedControlTest, OnlyAnotherSegmentSendsValueChanged) {
    auto control = twoTabs();
    std::vector<int> changes;
    int reselections = 0;
    control->addValueChangedAction([&](QSegmentedControl& c) { changes.push_back(c.selectedIndex()); });
    control->addReselectAction([&](QSegmentedControl&) { ++reselections; });

    // Segment 0 is selected from the start, so even the very first tap on it counts as a
    // reselection.
    control->buttonAtIndex(0)->sendTouchUpInside();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(reselections, 1);

    // The three taps change to 1, reselect 1 and change to 0. The callback reads selectedIndex
    // itself, so the new index has to be stored before the actions run.
    control->buttonAtIndex(1)->sendTouchUpInside();
    control->buttonAtIndex(1)->sendTouchUpInside();
    control->buttonAtIndex(0)->sendTouchUpInside();
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
    EXPECT_EQ(reselections, 2);
}

TEST(QSegmentedControlTest, OnlyTheValueChangedBitRunsTheValueChangedActions) {
    struct Case {
        const char* name;
        unsigned events;
        int runs;
    };
    // The events argument is a bit mask: 4096 | 64 must still run the action once, so comparing
    // the whole value with 4096 would not be enough.
    const Case cases[] = {
        {"value changed", 4096, 1},
        {"with touch-up-inside", 4096 | 64, 1},
        {"touch-up-inside alone", 64, 0},
        {"none", 0, 0},
    };
    for (const Case& c : cases) {
        auto control = twoTabs();
        int runs = 0;
        int reselections = 0;
        control->addValueChangedAction([&](QSegmentedControl&) { ++runs; });
        control->addReselectAction([&](QSegmentedControl&) { ++reselections; });
        // Sending events by hand runs actions only; it neither moves the selection nor counts as a
        // reselection.
        control->sendActionsForControlEvents(c.events);
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_EQ(reselections, 0) << c.name;
        EXPECT_EQ(control->selectedIndex(), 0) << c.name;
    }
}

TEST(QSegmentedControlTest, AButtonKeptPastItsControlTapsNothing) {
    // Declared outside the block so that the button survives when the block drops its reference to
    // the control.
    std::shared_ptr<uikit::UIButton> kept;
    {
        auto control = twoTabs();
        kept = control->buttonAtIndex(1);
    }
    kept->sendTouchUpInside();  // must not reach the gone control
    SUCCEED();
}

TEST(QSegmentedControlTest, AControlWithoutSegmentsKeepsItsFirstFrame) {
    QSegmentedControl control(uikit::CGRectMake(0, 0, 50, 20));
    EXPECT_EQ(control.numberOfSegments(), 0);
    EXPECT_TRUE(control.subviews().empty());
    // Without segments a new frame is not taken over, so the 50 x 20 from construction stays.
    control.setFrame(uikit::CGRectMake(0, 0, 300, 35));
    EXPECT_EQ(control.frame(), uikit::CGRectMake(0, 0, 50, 20));
    // With no segments even index 0 is out of range, and the call has to return without touching a
    // button.
    control.setSelectedIndex(0);
    EXPECT_EQ(control.buttonAtIndex(0), nullptr);
    EXPECT_EQ(control.backgroundColor(), (uikit::UIColor{72 / 255.0, 76 / 255.0, 79 / 255.0, 1}));
    EXPECT_TRUE(control.layer().masksToBounds);
}

TEST(QSegmentedControlTest, ImagesTitlesAndBorder) {
    auto image = std::make_shared<uikit::UIImage>("qel_tab", uikit::CGSize{20, 20});
    auto control = QSegmentedControl::withItems({image, std::string("礼包")});
    EXPECT_EQ(control->buttonAtIndex(0)->imageForState(uikit::UIControlState::Normal), image);
    EXPECT_EQ(control->buttonAtIndex(0)->title(), "");

    control->setTitleForSegmentAtIndex("新", 1);
    // An index past the last segment is ignored, and so is the null image below, which leaves the
    // earlier image in place.
    control->setTitleForSegmentAtIndex("ignored", 7);
    EXPECT_EQ(control->buttonAtIndex(1)->title(), "新");
    control->setImageForSegmentAtIndex(nullptr, 0);
    EXPECT_EQ(control->buttonAtIndex(0)->imageForState(uikit::UIControlState::Normal), image);

    control->setShowRoundBorder(false);
    EXPECT_EQ(control->layer().borderWidth, 0);
    const uikit::UIColor red{1, 0, 0, 1};
    // The colour is set while the border is off, so switching the border on has to pick up the
    // current selected colour.
    control->setSelectedColor(red);
    control->setShowRoundBorder(true);
    EXPECT_EQ(control->layer().cornerRadius, 3);
    EXPECT_EQ(control->layer().borderWidth, 1);
    EXPECT_EQ(control->layer().borderColor, red);
}

TEST(QSegmentedControlTest, LooksLeaveAnythingButAPlainButtonAlone) {
    auto control = twoTabs();
    uikit::UIView view;
    view.setBackgroundColor(kFirstLook);
    // The view is not a button, so its background must survive the selected look; the null passed
    // next must be tolerated too.
    control->setSelectedUI(&view);
    control->cancelSelectedUI(nullptr);
    EXPECT_EQ(view.backgroundColor(), kFirstLook);
}

}  // namespace
