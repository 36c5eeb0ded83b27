/*
 * Exercises the view tree and the touch filter of a view. The tree tests build small hierarchies
 * from shared pointers and check both directions of the link: the subview list, which keeps
 * children alive, and the superview pointer, which has to be cleared when the parent dies first.
 * The touch test sends batches of finger identifiers through deliverTouches into a subclass that
 * writes each callback down as a string, so that a whole gesture compares with one list. Each
 * table row gets a fresh view, because a view remembers between calls which finger it follows.
 */
#include "runtime/uikit/UIView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace uikit {
namespace {

TEST(UIView, AddingMovesTheViewFromItsOldSuperviewAndToTheTop) {
    auto first = std::make_shared<UIView>();
    auto second = std::make_shared<UIView>();
    auto child = std::make_shared<UIView>();
    auto other = std::make_shared<UIView>();

    first->addSubview(child);
    second->addSubview(child);
    EXPECT_TRUE(first->subviews().empty());
    ASSERT_EQ(second->subviews().size(), 1u);
    EXPECT_EQ(child->superview(), second.get());

    second->addSubview(other);
    // Adding a view that is already a child moves it instead of listing it twice: child, other
    // becomes other, child. The size stays 2, and the last entry is the topmost view.
    second->addSubview(child);
    ASSERT_EQ(second->subviews().size(), 2u);
    EXPECT_EQ(second->subviews().back(), child);
}

TEST(UIView, RefusesToAddItselfOrAnAncestor) {
    auto root = std::make_shared<UIView>();
    auto middle = std::make_shared<UIView>();
    auto leaf = std::make_shared<UIView>();
    root->addSubview(middle);
    middle->addSubview(leaf);

    // Root holds middle and middle holds leaf, so leaf holding root would close a ring of shared
    // pointers that is never freed. All three calls must leave the tree as it was.
    leaf->addSubview(leaf);
    leaf->addSubview(root);
    leaf->addSubview(nullptr);

    EXPECT_TRUE(leaf->subviews().empty());
    EXPECT_EQ(root->superview(), nullptr);
    EXPECT_EQ(middle->superview(), root.get());
}

TEST(UIView, RemovingAViewHeldOnlyByItsSuperviewIsSafe) {
    auto parent = std::make_shared<UIView>();
    std::weak_ptr<UIView> child;
    {
        auto made = std::make_shared<UIView>();
        child = made;
        // Once this block ends, the parent's list has the only strong reference, which the expiry
        // check below depends on.
        parent->addSubview(std::move(made));
    }
    // The temporary from lock() lives until the end of the statement, so the view survives its own
    // removal while the call is still running. It dies at the semicolon, and the weak pointer has
    // expired by the next line.
    child.lock()->removeFromSuperview();
    EXPECT_TRUE(child.expired());
    EXPECT_TRUE(parent->subviews().empty());
}

TEST(UIView, SubviewsOutlivingTheirSuperviewForgetIt) {
    auto child = std::make_shared<UIView>();
    {
        auto parent = std::make_shared<UIView>();
        parent->addSubview(child);
    }
    EXPECT_EQ(child->superview(), nullptr);
    // With the parent gone, removal has nothing to detach from and must not follow a pointer to
    // the destroyed view.
    child->removeFromSuperview();
}

TEST(UIView, BoundsHaveTheFrameSizeAtTheOrigin) {
    UIView view(CGRectMake(10, 20, 300, 200));
    EXPECT_EQ(view.bounds(), CGRectMake(0, 0, 300, 200));
}

class RecordingView : public UIView {
public:
    std::vector<std::string> calls;

    void touchesBegan(const std::vector<UITouch>& touches) override { record("began", touches); }
    void touchesMoved(const std::vector<UITouch>& touches) override { record("moved", touches); }
    void touchesEnded(const std::vector<UITouch>& touches) override { record("ended", touches); }
    void touchesCancelled(const std::vector<UITouch>& touches) override { record("cancelled", touches); }

private:
    void record(const std::string& phase, const std::vector<UITouch>& touches) {
        // One callback gives one string however many fingers it carries: moved with touches 1 and
        // 2 becomes "moved 1 2". This keeps one call with two touches distinct from two calls with
        // one.
        std::string call = phase;
        for (const UITouch& touch : touches) {
            call += " " + std::to_string(touch.identifier);
        }
        calls.push_back(call);
    }
};

// One deliverTouches call: the fingers listed here are reported together in the same phase.
struct TouchStep {
    UITouchPhase phase;
    std::vector<std::intptr_t> identifiers;
};

std::vector<UITouch> touchesWith(const std::vector<std::intptr_t>& identifiers) {
    std::vector<UITouch> touches;
    for (std::intptr_t identifier : identifiers) {
        // The position is the same for each touch, since the recording view notes only
        // identifiers.
        touches.push_back(UITouch{identifier, CGPoint{1, 2}});
    }
    return touches;
}

TEST(UIView, DeliversTouchesAsTheDeviceDoes) {
    using P = UITouchPhase;
    struct Case {
        const char* name;
        bool multipleTouch;
        bool interactive;
        std::vector<TouchStep> steps;
        std::vector<std::string> delivered;
    };
    // In the second row the view follows finger 1, so Began and Ended of finger 2 vanish and Moved
    // with 1 and 2 arrives as "moved 1". Six steps therefore give four callbacks.
    const Case cases[] = {
        {"one finger",
         false,
         true,
         {{P::Began, {7}}, {P::Moved, {7}}, {P::Ended, {7}}},
         {"began 7", "moved 7", "ended 7"}},
        {"a second finger is ignored until the first ends",
         false,
         true,
         {{P::Began, {1}},
          {P::Began, {2}},
          {P::Moved, {1, 2}},
          {P::Ended, {2}},
          {P::Moved, {1}},
          {P::Ended, {1}}},
         {"began 1", "moved 1", "moved 1", "ended 1"}},
        {"two fingers down at once: the first only",
         false,
         true,
         {{P::Began, {3, 4}}, {P::Cancelled, {3, 4}}},
         {"began 3", "cancelled 3"}},
        {"a new gesture after the first ended",
         false,
         true,
         {{P::Began, {1}}, {P::Cancelled, {1}}, {P::Began, {2}}, {P::Ended, {2}}},
         {"began 1", "cancelled 1", "began 2", "ended 2"}},
        {"multiple touch delivers every finger",
         true,
         true,
         {{P::Began, {1}}, {P::Began, {2}}, {P::Moved, {1, 2}}, {P::Ended, {1, 2}}},
         {"began 1", "began 2", "moved 1 2", "ended 1 2"}},
        {"no interaction: nothing, and the next gesture starts clean",
         false,
         false,
         {{P::Began, {1}}, {P::Ended, {1}}},
         {}},
    };
    for (const Case& c : cases) {
        RecordingView view;
        view.setMultipleTouchEnabled(c.multipleTouch);
        view.setUserInteractionEnabled(c.interactive);
        for (const TouchStep& step : c.steps) {
            view.deliverTouches(step.phase, touchesWith(step.identifiers));
        }
        EXPECT_EQ(view.calls, c.delivered) << c.name;
        // The row without interaction uses single touch. If the ignored gesture had left finger 1
        // as the one being followed, finger 9 would now be dropped as a second finger.
        if (!c.interactive) {
            view.setUserInteractionEnabled(true);
            view.deliverTouches(P::Began, touchesWith({9}));
            EXPECT_EQ(view.calls, std::vector<std::string>{"began 9"}) << c.name;
        }
    }
}

}  // namespace
}  // namespace uikit
