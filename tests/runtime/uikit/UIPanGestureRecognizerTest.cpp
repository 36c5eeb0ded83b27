/*
 * Feeds finger events straight into a UIPanGestureRecognizer and records what its handler hears.
 * The first test follows the states through whole gestures, and the second turns one finger
 * position into the coordinates of several views. The recognizer is attached to a view before the
 * events, since that view decides whether a drag is heard at all.
 */
#include "runtime/uikit/UIGestureRecognizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/UIView.h"

namespace {

using uikit::CGPoint;
using uikit::UIGestureRecognizerState;

// What the handler saw during a call, copied because the recognizer's state moves on afterwards.
struct Heard {
    UIGestureRecognizerState state;
    CGPoint inView;
};

TEST(UIPanGestureRecognizerTest, BeginsWithTheFirstMoveAndEndsWhereTheFingerLifts) {
    enum class Finger { Down, Move, Up };
    struct Case {
        const char* name;
        std::vector<std::pair<Finger, CGPoint>> fingers;
        std::vector<UIGestureRecognizerState> heard;
    };
    // A finger going down reports nothing. The first move after it gives Began, a further move
    // gives Changed, and lifting gives Ended, even at a new place: in the second of the two drags
    // the finger moves to {4, 4}, lifts at {5, 5}, and no Changed comes in between.
    const Case cases[] = {
        {"a drag",
         {{Finger::Down, {10, 10}},
          {Finger::Move, {20, 10}},
          {Finger::Move, {30, 10}},
          {Finger::Up, {30, 10}}},
         {UIGestureRecognizerState::Began, UIGestureRecognizerState::Changed,
          UIGestureRecognizerState::Ended}},
        {"a tap is no pan", {{Finger::Down, {10, 10}}, {Finger::Up, {10, 10}}}, {}},
        {"moves without a finger down", {{Finger::Move, {20, 10}}, {Finger::Up, {20, 10}}}, {}},
        {"two drags",
         {{Finger::Down, {1, 1}},
          {Finger::Move, {2, 2}},
          {Finger::Up, {2, 2}},
          {Finger::Down, {3, 3}},
          {Finger::Move, {4, 4}},
          {Finger::Up, {5, 5}}},
         {UIGestureRecognizerState::Began, UIGestureRecognizerState::Ended, UIGestureRecognizerState::Began,
          UIGestureRecognizerState::Ended}},
    };
    for (const Case& c : cases) {
        // A new view and recognizer for each case, so no gesture carries over.
        auto view = std::make_shared<uikit::UIView>(uikit::CGRectMake(0, 0, 100, 100));
        std::vector<UIGestureRecognizerState> heard;
        // The state has to be read inside the handler, since Ended is visible only while the call
        // lasts.
        auto pan = std::make_shared<uikit::UIPanGestureRecognizer>(
            [&heard](uikit::UIGestureRecognizer& recognizer) { heard.push_back(recognizer.state()); });
        view->addGestureRecognizer(pan);
        for (const auto& [finger, at] : c.fingers) {
            switch (finger) {
                case Finger::Down:
                    pan->fingerDown(at);
                    break;
                case Finger::Move:
                    pan->fingerMoved(at);
                    break;
                case Finger::Up:
                    pan->fingerUp(at);
                    break;
            }
        }
        EXPECT_EQ(heard, c.heard) << c.name;
        // The recognizer is back at Possible after the finger lifts, ready for the next drag, and
        // also when no pan ever began.
        EXPECT_EQ(pan->state(), UIGestureRecognizerState::Possible) << c.name;
    }
}

TEST(UIPanGestureRecognizerTest, TellsTheFingerInAnyViewOfTheTree) {
    auto screen = std::make_shared<uikit::UIView>(uikit::CGRectMake(0, 0, 320, 480));
    auto panel = std::make_shared<uikit::UIView>(uikit::CGRectMake(10, 100, 200, 200));
    auto icon = std::make_shared<uikit::UIView>(uikit::CGRectMake(5, 6, 40, 40));
    screen->addSubview(panel);
    panel->addSubview(icon);
    std::vector<Heard> heard;
    auto pan = std::make_shared<uikit::UIPanGestureRecognizer>([&](uikit::UIGestureRecognizer& recognizer) {
        // The handler gets the base type, which the test narrows to ask for a location. The cast
        // holds because this handler belongs to a pan recognizer alone.
        auto& panRecognizer = static_cast<uikit::UIPanGestureRecognizer&>(recognizer);
        heard.push_back({recognizer.state(), panRecognizer.locationInView(panel.get())});
    });
    pan->setDelaysTouchesBegan(true);
    icon->addGestureRecognizer(pan);

    pan->fingerDown({30, 120});
    pan->fingerMoved({50, 150});
    // A null view gives the position as it was fed in. The panel starts at {10, 100}, so {50, 150}
    // is {40, 50} in it. The icon starts at {5, 6} in the panel, or {15, 106} on the screen, which
    // makes the same finger {35, 44}.
    EXPECT_EQ(pan->locationInView(nullptr), (CGPoint{50, 150}));
    EXPECT_EQ(pan->locationInView(icon.get()), (CGPoint{35, 44}));
    // The finger going down added nothing; the single entry is the Began of the move.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].inView, (CGPoint{40, 50}));
    EXPECT_TRUE(pan->delaysTouchesBegan());

    // A view that takes no touches hears no drag, as on the device.
    icon->setHidden(true);
    // The drag had already begun, yet neither this move nor the lift reaches the handler once the
    // icon is hidden, so no Ended is heard.
    pan->fingerMoved({60, 160});
    pan->fingerUp({60, 160});
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
