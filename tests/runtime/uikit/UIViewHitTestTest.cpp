/*
 * Checks which view receives a touch and what buttons and text fields do with one. Hit testing
 * runs on a small tree of overlapping views, with one change for each case, and compares the name
 * of the view found. The control tests skip hit testing and deliver touch phases straight to a
 * control, in the order a finger would produce them. The last test follows a backspace through the
 * text field's delegate, with ranges counted in UTF-16 units.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIGestureRecognizer.h"
#include "runtime/uikit/UITextField.h"
#include "runtime/uikit/UIView.h"

namespace uikit {
namespace {

// A root of 300x200 with two overlapping children: "back" (0,0 200x200), "front" (100,0 200x100)
// on top of it; "front" holds "inner" (50,50 100x100), half of which lies outside "front".
struct Tree {
    std::shared_ptr<UIView> root = std::make_shared<UIView>(CGRectMake(0, 0, 300, 200));
    std::shared_ptr<UIView> back = std::make_shared<UIView>(CGRectMake(0, 0, 200, 200));
    std::shared_ptr<UIView> front = std::make_shared<UIView>(CGRectMake(100, 0, 200, 100));
    std::shared_ptr<UIButton> inner = std::make_shared<UIButton>(CGRectMake(50, 50, 100, 100));
    Tree() {
        // The order matters: a later subview lies in front, so adding "back" second would make it
        // win where the two overlap.
        root->addSubview(back);
        root->addSubview(front);
        front->addSubview(inner);
    }
    // Compares identity, not content, and turns the result into a word so that a failed check says
    // which view was hit. A null result, meaning no view took the touch, becomes "none".
    std::string nameOf(const std::shared_ptr<UIView>& view) const {
        return view == nullptr ? "none"
               : view == root  ? "root"
               : view == back  ? "back"
               : view == front ? "front"
               : view == inner ? "inner"
                               : "other";
    }
};

TEST(UIViewHitTestTest, TheFrontmostViewThatTakesTheTouchReceivesIt) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
        // Given in the root's coordinates. For example (170, 70) is (70, 70) in "front", whose
        // origin is (100, 0), and (20, 20) in "inner", whose origin there is (50, 50).
        CGPoint point;
        const char* expected;
    } cases[] = {
        {"overlap: the later subview is in front", {}, {150, 20}, "front"},
        {"a subview before its superview", {}, {170, 70}, "inner"},
        {"outside the front view the back one takes it", {}, {50, 150}, "back"},
        {"nothing but the root", {}, {250, 150}, "root"},
        {"outside the root", {}, {350, 50}, "none"},
        {"a hidden view is passed over", [](Tree& t) { t.front->setHidden(true); }, {150, 20}, "back"},
        {"hiding hides the subtree", [](Tree& t) { t.front->setHidden(true); }, {170, 70}, "back"},
        {"interaction off", [](Tree& t) { t.front->setUserInteractionEnabled(false); }, {170, 70}, "back"},
        {"transparent", [](Tree& t) { t.front->setAlpha(0); }, {150, 20}, "back"},
        {"a disabled button", [](Tree& t) { t.inner->setEnabled(false); }, {170, 70}, "front"},
        // (160,120) in root points lies in inner but below front's bounds.
        {"clipped: outside the superview's bounds", {}, {160, 120}, "back"},
        {"outside the root, even if a subview is there", {}, {320, 50}, "none"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since a change hides or disables views and would otherwise
        // carry over to the next one.
        Tree tree;
        // An empty function means the tree is used as built; calling it would throw.
        if (c.change) {
            c.change(tree);
        }
        EXPECT_EQ(tree.nameOf(tree.root->hitTest(c.point)), c.expected) << c.name;
    }
}

TEST(UIViewHitTestTest, AFingerOnAButtonMakesItsControlEvents) {
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 100, 40));
    std::vector<std::string> events;
    button->addAction(UIControlEvents::TouchDown, [&](UIButton&) { events.push_back("down"); });
    button->addAction(UIControlEvents::TouchUpInside, [&](UIButton&) { events.push_back("up inside"); });
    button->addAction(UIControlEvents::TouchUpOutside, [&](UIButton&) { events.push_back("up outside"); });

    button->deliverTouches(UITouchPhase::Began, {UITouch{1, {10, 10}}});
    EXPECT_TRUE(button->isTracking());
    // (90, 30) is still within the 100x40 button, so this finger makes a touch-up inside. The next
    // one is lifted at (10, 80), below the bottom edge at 40, and makes a touch-up outside.
    button->deliverTouches(UITouchPhase::Ended, {UITouch{1, {90, 30}}});
    button->deliverTouches(UITouchPhase::Began, {UITouch{2, {10, 10}}});
    button->deliverTouches(UITouchPhase::Ended, {UITouch{2, {10, 80}}});
    button->deliverTouches(UITouchPhase::Began, {UITouch{3, {10, 10}}});
    button->deliverTouches(UITouchPhase::Cancelled, {UITouch{3, {10, 10}}});
    button->deliverTouches(UITouchPhase::Began, {UITouch{4, {10, 10}}});
    // Disabled while the finger is down: the touch-down has been sent already, but the touch-up
    // must not be.
    button->setEnabled(false);
    button->deliverTouches(UITouchPhase::Ended, {UITouch{4, {10, 10}}});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up inside", "down", "up outside", "down", "down"}))
        << "a cancelled finger or one lifted after the button was disabled makes no touch-up";
    // Tracking must end even when no touch-up is sent, or the button would look pressed for good.
    EXPECT_FALSE(button->isTracking());
}

TEST(UIViewHitTestTest, AFingerLiftedOnAFieldMakesItTheFirstResponder) {
    auto field = std::make_shared<UITextField>(CGRectMake(0, 0, 100, 30));
    auto disabled = std::make_shared<UITextField>(CGRectMake(0, 0, 100, 30));
    disabled->setEnabled(false);
    field->deliverTouches(UITouchPhase::Began, {UITouch{1, {5, 5}}});
    // The field is 100 wide, so x = 150 is outside it. Where the finger is lifted decides, not
    // where it went down.
    field->deliverTouches(UITouchPhase::Ended, {UITouch{1, {150, 5}}});
    EXPECT_FALSE(field->isFirstResponder()) << "lifted outside";
    field->deliverTouches(UITouchPhase::Began, {UITouch{2, {5, 5}}});
    field->deliverTouches(UITouchPhase::Ended, {UITouch{2, {6, 6}}});
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(disabled->hitTest({5, 5}), nullptr) << "a disabled field takes no touch";
    field->resignFirstResponder();
}

TEST(UIViewHitTestTest, BackspaceDeletesTheLastCharacterThroughTheDelegate) {
    // Notes each range it is asked about and answers with the current value of allow, which the
    // test switches between key presses.
    struct Refusing : UITextFieldDelegate {
        bool allow = true;
        std::vector<NSRange> asked;
        bool textFieldShouldChangeCharactersInRange(UITextField&, NSRange range,
                                                    const std::string&) override {
            asked.push_back(range);
            return allow;
        }
    } delegate;
    auto field = std::make_shared<UITextField>();
    field->setText("a\xC3\xA9\xF0\x9F\x98\x80");  // a, é, and an emoji of two UTF-16 units
    field->setDelegate(&delegate);
    EXPECT_TRUE(field->pressBackspace());
    EXPECT_EQ(field->text(), "a\xC3\xA9");
    delegate.allow = false;
    EXPECT_FALSE(field->pressBackspace());
    EXPECT_EQ(field->text(), "a\xC3\xA9");
    // "a" and "é" are one UTF-16 unit each and the emoji is two, so the emoji is asked for as
    // location 2, length 2, and "é" as location 1, length 1. Byte counts would differ: in UTF-8
    // "é" takes two bytes and the emoji four. The refused deletion was asked about as well.
    EXPECT_EQ(delegate.asked, (std::vector<NSRange>{{2, 2}, {1, 1}}));
    field->setText("");
    EXPECT_FALSE(field->pressBackspace()) << "nothing to delete asks nothing";
    EXPECT_EQ(delegate.asked.size(), 2u);
    field->setDelegate(nullptr);
}

}  // namespace
}  // namespace uikit
