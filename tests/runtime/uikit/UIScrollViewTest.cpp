/*
 * Drives a scroll view by hand: set the content size, begin a drag, move the finger, read the
 * offset, then end the drag. Both tests read the offset directly after each call, with no clock to
 * advance. Pulls past an end are checked as ranges or trends, not as exact values.
 */
#include "runtime/uikit/UIScrollView.h"

#include <gtest/gtest.h>

#include <memory>

namespace uikit {
namespace {

TEST(UIScrollViewTest, AFingerMovesTheContentWithinItsEndsAndPullsPastThemOnlyWhileDown) {
    struct Case {
        const char* name;
        double contentHeight;
        bool bounces;
        bool alwaysBounceVertical;
        double fingerDown;  // the finger's vertical move; up is negative
        // Where the content offset may be while the finger is down (exact when equal), and after.
        double downLow, downHigh;
        double released;
    };
    // The view is 100 points tall.
    const Case cases[] = {
        {"inside the content", 300, true, false, -50, 50, 50, 50},
        {"past the bottom", 300, true, false, -300, 200.5, 299.5, 200},
        {"past the top", 300, true, false, 100, -99.5, -0.5, 0},
        {"past the top without bouncing", 300, false, false, 100, 0, 0, 0},
        {"content that fits", 50, true, false, 100, 0, 0, 0},
        {"content that fits, always bouncing", 50, true, true, -100, 0.5, 99.5, 0},
    };
    // Content 300 tall in a view of 100 gives offsets from 0 to 200. A finger move of -300 asks
    // for 300, so a bouncing view must rest strictly between 200 and 300, then return to 200 on
    // release.
    for (const Case& c : cases) {
        auto view = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 100));
        view->setContentSize(CGSizeMake(320, c.contentHeight));
        view->setBounces(c.bounces);
        view->setAlwaysBounceVertical(c.alwaysBounceVertical);
        view->beginDragging();
        view->dragFingerBy(CGPointMake(30, c.fingerDown));
        const CGPoint down = view->contentOffset();
        EXPECT_EQ(down.x, 0) << c.name << ": content as wide as the view does not move sideways";
        EXPECT_GE(down.y, c.downLow) << c.name;
        EXPECT_LE(down.y, c.downHigh) << c.name;
        view->endDragging();
        EXPECT_EQ(view->contentOffset().y, c.released) << c.name;
        EXPECT_FALSE(view->isDragging()) << c.name;
    }
}

TEST(UIScrollViewTest, APullPastAnEndResistsMoreTheFurtherItGoes) {
    auto view = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 400));
    view->setContentSize(CGSizeMake(320, 1000));
    view->beginDragging();
    double previous = 0;
    // Larger than the first pull can be, so the first step has no real limit to beat.
    double previousStep = 1000;
    for (double finger = 50; finger <= 400; finger += 50) {
        view->dragFingerBy(CGPointMake(0, finger));
        // Past the top the offset is negative, so negating it gives the distance pulled.
        const double pulled = -view->contentOffset().y;
        EXPECT_GT(pulled - previous, 0) << finger;
        EXPECT_LT(pulled - previous, previousStep) << finger;
        previousStep = pulled - previous;
        previous = pulled;
    }
    // Even the last move of 400 must not drag the content a full view height from its end.
    EXPECT_LT(previous, 400);
    view->endDragging();
}

}  // namespace
}  // namespace uikit
