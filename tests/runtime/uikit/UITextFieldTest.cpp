/*
 * Checks how UITextField edits its text and how the keyboard focus passes between fields, with a
 * delegate that may refuse either. RecordingFieldDelegate notes the questions and answers them
 * from its flags, or, for typing, from the typed text. One field at most is first responder, so a
 * field that wants the focus needs the consent of the delegate whose field holds it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/NSRange.h"
#include "runtime/uikit/UITextField.h"

namespace uikit {
namespace {

// Records what the field asked and told, and answers as told.
class RecordingFieldDelegate : public UITextFieldDelegate {
public:
    bool textFieldShouldBeginEditing(UITextField&) override {
        calls.push_back("shouldBegin");
        return allowsBegin;
    }
    void textFieldDidBeginEditing(UITextField&) override { calls.push_back("didBegin"); }
    bool textFieldShouldEndEditing(UITextField&) override {
        calls.push_back("shouldEnd");
        return allowsEnd;
    }
    void textFieldDidEndEditing(UITextField&) override { calls.push_back("didEnd"); }
    bool textFieldShouldReturn(UITextField&) override {
        calls.push_back("return");
        return true;
    }
    bool textFieldShouldChangeCharactersInRange(UITextField&, NSRange range,
                                                const std::string& text) override {
        ranges.push_back(range);
        // Refuses exactly the text "x", so a table case can choose a refusal through what it
        // types.
        return text != "x";
    }

    bool allowsBegin = true;
    bool allowsEnd = true;
    std::vector<std::string> calls;
    // The ranges as the delegate was given them, kept apart from calls so that typing does not
    // disturb the order checked there.
    std::vector<NSRange> ranges;
};

TEST(UITextFieldTest, TypingAppliesOnlyWhatTheDelegateAllowsInUtf16Ranges) {
    struct Case {
        const char* name;
        std::string before;
        NSRange range;
        std::string typed;
        bool applied;
        std::string after;
    };
    // Positions are UTF-16 units. Each Chinese character is one unit, so {1, 1} deletes the
    // second. The emoji is two, so the letter after it is at 2. In "ab" the range {1, 9} is cut to
    // the one unit that exists, which turns b into z.
    const std::vector<Case> cases = {
        {"append", "ab", {2, 0}, "c", true, "abc"},
        {"refused", "ab", {2, 0}, "x", false, "ab"},
        {"delete after a Chinese character", "中文a", {1, 1}, "", true, "中a"},
        {"replace past a surrogate pair", "😀b", {2, 1}, "c", true, "😀c"},
        {"range past the end is clipped", "ab", {1, 9}, "z", true, "az"},
    };
    RecordingFieldDelegate delegate;
    const auto field = std::make_shared<UITextField>();
    field->setDelegate(&delegate);
    for (const Case& c : cases) {
        field->setText(c.before);
        EXPECT_EQ(field->typeText(c.range, c.typed), c.applied) << c.name;
        EXPECT_EQ(field->text(), c.after) << c.name;
        // The delegate sees the range as it was typed: for the clipped case that is {1, 9}, not
        // the shortened one.
        EXPECT_EQ(delegate.ranges.back(), c.range) << c.name;
    }
    // One unit each for the letter and the Chinese character, and two for the emoji.
    EXPECT_EQ(utf16Length("a中😀"), 4u);

    field->setEnabled(false);
    // A disabled field refuses text even though the delegate would allow it.
    EXPECT_FALSE(field->typeText("q"));
}

TEST(UITextFieldTest, OneFieldHoldsTheKeyboardAndTheDelegateMayRefuseToLetGo) {
    RecordingFieldDelegate first;
    RecordingFieldDelegate second;
    const auto a = std::make_shared<UITextField>();
    const auto b = std::make_shared<UITextField>();
    a->setDelegate(&first);
    b->setDelegate(&second);

    ASSERT_TRUE(a->becomeFirstResponder());
    EXPECT_EQ(first.calls, (std::vector<std::string>{"shouldBegin", "didBegin"}));
    first.allowsEnd = false;
    // The new field asks for the focus, but the delegate of the old one says no, so the request
    // fails and the focus stays where it was.
    EXPECT_FALSE(b->becomeFirstResponder());
    EXPECT_TRUE(a->isFirstResponder());
    first.allowsEnd = true;
    // With the refusal lifted the same request succeeds, and the old field's delegate hears that
    // editing has ended.
    ASSERT_TRUE(b->becomeFirstResponder());
    EXPECT_FALSE(a->isFirstResponder());
    EXPECT_EQ(first.calls.back(), "didEnd");
    EXPECT_TRUE(b->pressReturn());
    EXPECT_EQ(second.calls.back(), "return");

    // endEditing on a superview reaches the field; a gone field is no responder.
    const auto container = std::make_shared<UIView>();
    container->addSubview(b);
    // The field is reached through its superview, and its delegate allows the end, so no field has
    // the focus afterwards.
    EXPECT_TRUE(container->endEditing(true));
    EXPECT_EQ(UITextField::firstResponder(), nullptr);
    {
        const auto temporary = std::make_shared<UITextField>();
        // A field without a delegate may take the focus. It is destroyed while still holding it,
        // and firstResponder must then give null and not a pointer to the dead field.
        ASSERT_TRUE(temporary->becomeFirstResponder());
    }
    EXPECT_EQ(UITextField::firstResponder(), nullptr);

    // The field's own delegate can also refuse the focus, even when no other field has it.
    second.allowsBegin = false;
    EXPECT_FALSE(b->becomeFirstResponder());
}

}  // namespace
}  // namespace uikit
