/*
 * Drives a scrolling list with simulated fingers and checks its grid layout, drags, releases,
 * button cancelling, jumps and clipping. The scrolling tests build a list with addList, send
 * touches through the ListFixture methods and read the result from contentOf. In those lists the
 * content starts at y 100, its top level with the view's top, and a larger y shows lower rows.
 * Movement after a release or an animated jump comes from actions, so those tests have to run
 * frames before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCArray.h"
#include "CCControlButton.h"
#include "CCEGLView.h"
#include "CCGL.h"
#include "CCNode.h"
#include "CCScene.h"
#include "CCTouch.h"
#include "GLStateRecorder.h"
#include "extensions/src/LQUI/LQButton.h"
#include "extensions/src/LQUI/LQCellView.h"
#include "extensions/src/LQUI/LQTableView.h"
#include "tests/extensions/src/LQUI/ListFixture.h"

using cocos2d::CCNode;
using cocos2d::ccp;
using cocos2d::CCPoint;
using cocos2d::CCRect;

namespace {

constexpr float kTolerance = 0.01f;

// Records the control events a button sends, in order.
class EventLog : public cocos2d::CCObject {
public:
    void onEvent(cocos2d::CCObject*, cocos2d::CCControlEvent event) { events.push_back(event); }
    bool has(cocos2d::CCControlEvent event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    std::vector<cocos2d::CCControlEvent> events;
};

// Keeps the scissor state its drawing saw.
class ScissorProbe : public CCNode {
public:
    static ScissorProbe* create() {
        auto* probe = new ScissorProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    // The state is copied during the visit because the list puts the scissor test back afterwards,
    // when it could no longer be seen.
    void draw() override {
        drawn = true;
        enabled = cocos2d::GLStateRecorder::shared().isScissorEnabled();
        box = cocos2d::GLStateRecorder::shared().scissorBox();
    }
    bool drawn = false;
    bool enabled = false;
    cocos2d::GLBox box;
};

class LQTableViewTest : public ListFixture {
protected:
    // A 200 × 100 list at (40, 60) with cells of 200 × 50 in one column.
    LQTableView* addList(int cells, int columns = 1, float cellWidth = 200, float cellHeight = 50) {
        LQTableView* list = LQTableView::create(CCRect(40, 60, 200, 100));
        list->setCellSize(cellWidth, cellHeight);
        list->setColumnNum(columns);
        for (int i = 0; i < cells; ++i) {
            list->addCell(CCNode::create(), i + 1 == cells);
        }
        scene->addChild(list);
        return list;
    }

    static CCPoint contentOf(LQTableView* list) { return list->getViewPosition(); }
};

// Five cells in two columns need three rows, so the grid is 2 × 100 wide and 3 × 50 high. Rows
// fill from the top while y grows upwards: the first cell's centre is at 150 - 25 = 125, the
// fifth's at 25.
TEST_F(LQTableViewTest, GridLaysCellsOutInRowsFromTheTop) {
    LQCellView* grid = LQCellView::create();
    grid->setCellSize(100, 50);
    grid->setColumnNum(2);
    std::vector<CCNode*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(CCNode::create());
        grid->addGrid(cells.back(), true);
    }
    EXPECT_EQ(grid->getRowNum(), 3);
    EXPECT_EQ(grid->getContentSize().width, 200);
    EXPECT_EQ(grid->getContentSize().height, 150);
    const CCPoint expected[] = {ccp(50, 125), ccp(150, 125), ccp(50, 75), ccp(150, 75), ccp(50, 25)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cells[i]->getParent(), grid) << "cell " << i;
        EXPECT_EQ(cells[i]->getPositionX(), expected[i].x) << "cell " << i;
        EXPECT_EQ(cells[i]->getPositionY(), expected[i].y) << "cell " << i;
    }
    // Numbers count from 1: the third cell is in row 2, the fifth cell is 5, and 0 is the answer
    // for a node that is not in the grid.
    EXPECT_EQ(grid->getRowCountWithIndex(3), 2u);
    EXPECT_EQ(grid->getIndexWithChild(cells[4]), 5u);
    EXPECT_EQ(grid->getIndexWithChild(CCNode::create()), 0u);
    EXPECT_EQ(grid->getIndexWithChild(nullptr), 1u);

    // A script's 0 columns and an index past the end change nothing; the end itself appends.
    grid->setColumnNum(0);
    EXPECT_EQ(grid->getColumnNum(), 2);
    CCNode* late = CCNode::create();
    grid->insertGrid(late, 6, true);
    grid->insertGrid(nullptr, 0, true);
    EXPECT_EQ(grid->getIndexWithChild(late), 0u);
    // Insert positions count from 0, so 5 is the end of a grid of five and the new cell comes back
    // as number 6. It fills the free place in row 3, hence the y of 25.
    grid->insertGrid(late, 5, true);
    EXPECT_EQ(grid->getIndexWithChild(late), 6u);
    EXPECT_EQ(late->getPositionY(), 25);

    // An emptied grid keeps its size.
    grid->removeAllGrids();
    EXPECT_EQ(grid->getCellCount(), 0u);
    EXPECT_EQ(grid->getContentSize().height, 150);
    EXPECT_EQ(grid->getChildrenCount(), 0u);
}

TEST_F(LQTableViewTest, DragsMoveTheContentAlongItsAxis) {
    struct Case {
        const char* name;
        bool horizontal;
        CCPoint move;
        CCPoint expectedShift;
    };
    // A vertical drag moves the content 1.4 times as far as the finger, 10 points giving 14, while
    // a horizontal one moves it exactly as far. The part of the move across the axis, 3 or 4
    // points here, is dropped.
    const Case cases[] = {
        {"vertical drag up", false, ccp(3, 10), ccp(0, 14)},
        {"vertical drag down", false, ccp(0, -10), ccp(0, -14)},
        {"horizontal drag left", true, ccp(-10, 4), ccp(-10, 0)},
    };
    for (const Case& c : cases) {
        LQTableView* list = addList(10, c.horizontal ? 10 : 1, 100, 50);
        list->setHorizontal(c.horizontal);
        const CCPoint before = contentOf(list);
        cocos2d::CCTouch* touch = finger(1, ccp(140, 110));
        press(touch);
        moveTo(touch, ccp(140 + c.move.x, 110 + c.move.y));
        EXPECT_NEAR(contentOf(list).x - before.x, c.expectedShift.x, kTolerance) << c.name;
        EXPECT_NEAR(contentOf(list).y - before.y, c.expectedShift.y, kTolerance) << c.name;
        // The finger goes up after the checks, since a release can start a spring or a throw that
        // moves the content again.
        lift(touch);
        list->removeFromParentAndCleanup(true);
    }
}

// Finger distance counts 1.4 times, so the drags end at 100 - 28 = 72, 100 + 140 = 240 and 450 +
// 140 = 590. From there the first springs back to 100, the second is thrown to 340 and stays, and
// the third is thrown to 690 and then pulled back to the limit of 500.
TEST_F(LQTableViewTest, ReleasesSpringBackOrThrowThenClamp) {
    struct Step {
        double at;  // seconds after the release
        float y;
    };
    struct Case {
        const char* name;
        float startY;
        float dragY;     // finger movement
        double heldFor;  // seconds between press and release
        std::vector<Step> steps;
    };
    // The content top starts at the view top (y 100); the grid is 500 high, so y may go to 500.
    // Ease-out at rate 3 has covered (1/3)^(1/3) of the way after a third of its time.
    const Case cases[] = {
        {"slow drag past the top springs back", 100, -20, 1.0, {{0.1, 72 + 28 * 0.693361f}, {0.3, 100}}},
        {"flick of 100 points in 100 ms is thrown 100 more", 100, 100, 0.1, {{0.3, 340}, {0.6, 340}}},
        {"a throw past the bottom is clamped", 450, 100, 0.1, {{0.3, 690}, {0.7, 500}}},
    };
    for (const Case& c : cases) {
        LQTableView* list = addList(10);
        list->setViewPosition(ccp(0, c.startY));
        cocos2d::CCTouch* touch = finger(1, ccp(140, 110));
        press(touch);
        // Only the clock moves here, without a frame, so this time alone sets the speed of the
        // release: 100 points in 0.1 s is a flick, 20 points in 1 s is not.
        clock().advance(c.heldFor);
        moveTo(touch, ccp(140, 110 + c.dragY));
        lift(touch);
        // An action takes its first step at the frame after it started.
        frame(0.0);
        double elapsed = 0;
        for (const Step& step : c.steps) {
            // Step times count from the release, so only the gap since the last step is played:
            // from 0.3 to 0.7 that is eight frames of 0.05 s.
            runFor(step.at - elapsed, 0.05);
            elapsed = step.at;
            EXPECT_NEAR(contentOf(list).y, step.y, 0.5) << c.name << " at " << step.at;
        }
        EXPECT_FALSE(list->isTracking()) << c.name;
        list->removeFromParentAndCleanup(true);
    }
}

// Button and list both follow the touch until the finger has moved 15 points; then the list starts
// dragging and the button gets a cancel in place of its touch-up.
TEST_F(LQTableViewTest, CellButtonsSeeTapsAndAreCancelledAtFifteenPoints) {
    struct Case {
        const char* name;
        float distance;
        bool cancelled;
    };
    const Case cases[] = {
        {"tap", 0, false},
        {"14 points", 14, false},
        {"15 points", 15, true},
    };
    for (const Case& c : cases) {
        LQTableView* list = addList(10);
        auto* cell = static_cast<CCNode*>(list->getCellView()->getCells()->objectAtIndex(0));
        LQButton* button = LQButton::create("OK", "Arial", 20);
        cell->addChild(button);
        EventLog log;
        button->addTargetWithActionForControlEvents(&log, cccontrol_selector(EventLog::onEvent), 0xFFFFFFFFu);
        // The button stands at its cell's origin, so that origin in world space is the point to
        // touch.
        const CCPoint at = cell->convertToWorldSpace(ccp(0, 0));
        cocos2d::CCTouch* touch = finger(1, at);
        press(touch);
        EXPECT_TRUE(log.has(cocos2d::CCControlEventTouchDown)) << c.name;
        if (c.distance > 0) {
            moveTo(touch, ccp(at.x, at.y - c.distance));
        }
        EXPECT_EQ(log.has(cocos2d::CCControlEventTouchCancel), c.cancelled) << c.name;
        EXPECT_EQ(list->isDragging(), c.cancelled) << c.name;
        lift(touch);
        // A finger 14 points away may have left the button, so both kinds of touch-up count.
        EXPECT_EQ(
            log.has(cocos2d::CCControlEventTouchUpInside) || log.has(cocos2d::CCControlEventTouchUpOutside),
            !c.cancelled)
            << c.name;
        if (c.distance == 0) {
            EXPECT_TRUE(log.has(cocos2d::CCControlEventTouchUpInside)) << c.name;
            EXPECT_EQ(contentOf(list).y, 100) << c.name;
        }
        // The log is a local of this pass and the button holds a pointer to it, so it is unhooked
        // before it goes out of scope.
        button->removeTargetWithActionForControlEvents(&log, nullptr, 0xFFFFFFFFu);
        list->removeFromParentAndCleanup(true);
    }
}

TEST_F(LQTableViewTest, FollowsOneFingerAtATime) {
    LQTableView* list = addList(10);
    cocos2d::CCTouch* first = finger(1, ccp(100, 110));
    cocos2d::CCTouch* second = finger(2, ccp(180, 110));
    press(first);
    press(second);
    // The second finger took over: the first neither scrolls nor ends the drag.
    moveTo(first, ccp(100, 130));
    // Had the first finger still been followed, its 20 points would have moved the content to 128.
    EXPECT_EQ(contentOf(list).y, 100);
    lift(first);
    EXPECT_TRUE(list->isTracking());
    moveTo(second, ccp(180, 120));
    EXPECT_NEAR(contentOf(list).y, 114, kTolerance);
    // A cancel from outside ends the tracking.
    cancel(second);
    EXPECT_FALSE(list->isTracking());
}

TEST_F(LQTableViewTest, RefusesTouchesOutsideOrUnderAHiddenParent) {
    CCNode* holder = CCNode::create();
    scene->addChild(holder);
    LQTableView* list = LQTableView::create(CCRect(40, 60, 200, 100));
    holder->addChild(list);
    cocos2d::CCTouch* outside = finger(1, ccp(20, 110));
    press(outside);
    EXPECT_FALSE(list->isTracking());
    holder->setVisible(false);
    cocos2d::CCTouch* inside = finger(2, ccp(140, 110));
    press(inside);
    EXPECT_FALSE(list->isTracking());
    holder->setVisible(true);
    cocos2d::CCTouch* again = finger(3, ccp(140, 110));
    press(again);
    EXPECT_TRUE(list->isTracking());
}

// A cell in row r is brought to the top of the view at y = 100 + (r - 1) × 50, up to the content
// height: the ninth cell, in row 5, would ask for 300 but stops at 250. Sideways the fifth column
// would ask for -400 and stops at -300, where the 500 of content still fills the 200 of view.
TEST_F(LQTableViewTest, MovesToCells) {
    struct Case {
        const char* name;
        bool horizontal;
        int cells;
        int columns;
        unsigned int index;
        CCPoint expected;
    };
    // View 200 × 100; cells 100 × 50.
    const Case cases[] = {
        {"first cell", false, 9, 2, 1, ccp(0, 100)},
        {"third cell is in row 2", false, 9, 2, 3, ccp(0, 150)},
        {"fifth cell is in row 3", false, 9, 2, 5, ccp(0, 200)},
        {"the last goes to the bottom", false, 9, 2, 9, ccp(0, 250)},
        {"horizontal second", true, 5, 5, 2, ccp(-100, 100)},
        {"horizontal keeps the view filled", true, 5, 5, 5, ccp(-300, 100)},
    };
    for (const Case& c : cases) {
        LQTableView* list = addList(c.cells, c.columns, 100, 50);
        list->setHorizontal(c.horizontal);
        list->moveToWithIndex(c.index, false);
        EXPECT_EQ(contentOf(list).x, c.expected.x) << c.name;
        EXPECT_EQ(contentOf(list).y, c.expected.y) << c.name;
        list->removeFromParentAndCleanup(true);
    }

    LQTableView* list = addList(9, 2, 100, 50);
    // 0 (not a cell) leaves the content where it is.
    list->setViewPosition(ccp(0, 180));
    list->moveToWithIndex(0, false);
    EXPECT_EQ(contentOf(list).y, 180);
    // The animated move from 180 to 200 is halfway, at 190, after 0.25 s and done after 0.5 s.
    list->moveToWithIndex(5, true);
    frame(0.0);
    runFor(0.25, 0.05);
    EXPECT_NEAR(contentOf(list).y, 190, 0.5);
    runFor(0.25, 0.05);
    EXPECT_NEAR(contentOf(list).y, 200, 0.5);
}

TEST_F(LQTableViewTest, ClipsToItsWorldBoxWithinAnEnclosingClip) {
    struct Case {
        const char* name;
        float scale;
        bool outer;
        cocos2d::GLBox expected;
    };
    const Case cases[] = {
        {"plain", 1, false, {40, 60, 200, 100}},
        {"scaled by 2 about its corner", 2, false, {40, 60, 400, 200}},
        {"inside a clip of (0, 0, 100, 100)", 1, true, {40, 60, 60, 40}},
    };
    cocos2d::GLStateRecorder& gl = cocos2d::GLStateRecorder::shared();
    for (const Case& c : cases) {
        LQTableView* list = addList(2);
        // With the anchor at the corner, doubling the scale leaves (40, 60) in place and grows the
        // box to 400 × 200.
        list->setAnchorPoint(ccp(0, 0));
        list->setScale(c.scale);
        auto* cell = static_cast<CCNode*>(list->getCellView()->getCells()->objectAtIndex(0));
        ScissorProbe* probe = ScissorProbe::create();
        cell->addChild(probe);
        cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
        if (c.outer) {
            // Plays the part of an enclosing node that clips. The overlap of (0, 0, 100, 100) with
            // the list runs from (40, 60) to (100, 100), so 60 × 40 is left.
            glEnable(GL_SCISSOR_TEST);
            view->setScissorInPoints(0, 0, 100, 100);
        }
        list->visit();
        ASSERT_TRUE(probe->drawn) << c.name;
        EXPECT_TRUE(probe->enabled) << c.name;
        EXPECT_EQ(probe->box, c.expected) << c.name;
        // The enclosing clip is back after the list, or the test is off.
        EXPECT_EQ(gl.isScissorEnabled(), c.outer) << c.name;
        if (c.outer) {
            EXPECT_EQ(gl.scissorBox(), (cocos2d::GLBox{0, 0, 100, 100})) << c.name;
        }
        // GL state outlives the list, so the scissor test is switched off for the next case.
        glDisable(GL_SCISSOR_TEST);
        list->removeFromParentAndCleanup(true);
    }
}

TEST_F(LQTableViewTest, ViewRectKeepsItsCreationSizeAfterAReset) {
    CCNode* holder = CCNode::create();
    holder->setPosition(ccp(10, 20));
    scene->addChild(holder);
    LQTableView* list = LQTableView::create(CCRect(40, 60, 200, 100));
    holder->addChild(list);
    // The reset gives a new origin and content size, but getViewRect answers with the size from
    // creation: (10 + 5, 20 + 6) with 200 × 100.
    list->resetViewRect(CCRect(5, 6, 300, 150));
    EXPECT_EQ(list->getContentSize().width, 300);
    EXPECT_EQ(list->getContentLayer()->getContentSize().height, 150);
    EXPECT_EQ(list->getViewRect(), CCRect(15, 26, 200, 100));
}

}  // namespace
