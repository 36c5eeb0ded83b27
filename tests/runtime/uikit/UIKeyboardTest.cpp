/*
 * Checks when UIKeyboard announces itself, with what height, and which views it holds while shown.
 * The fixture listens on the default notification center and turns the show and hide notifications
 * into strings in heard, which the tests compare in order. Keyboard, notification center and
 * screen are shared by the whole process, so the fixture puts the keyboard back before and after a
 * test and the screen afterwards.
 */
#include "runtime/uikit/UIKeyboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/foundation/NotificationCenter.h"
#include "runtime/uikit/UIPickerView.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UITextField.h"
#include "runtime/uikit/UIToolbar.h"

namespace uikit {
namespace {

// The keyboard's notifications as the screens hear them: "show HEIGHT" and "hide".
class UIKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIKeyboard::reset();
        auto& center = foundation::NotificationCenter::defaultCenter();
        // The fixture's address identifies both observers, so one removeObserver(this) in TearDown
        // drops them together.
        center.addObserver(
            this, UIKeyboardWillShowNotification, nullptr, [this](const foundation::Notification& note) {
                // The height is read from the notification's own userInfo, as a screen would read
                // it, and cut to an integer to give short text.
                heard.push_back("show " +
                                std::to_string(static_cast<int>(
                                    UIKeyboard::beginFrameFromUserInfo(note.userInfo).size.height)));
            });
        center.addObserver(this, UIKeyboardWillHideNotification, nullptr,
                           [this](const foundation::Notification&) { heard.push_back("hide"); });
    }
    void TearDown() override {
        // The callbacks capture this, so they must be gone before the fixture is destroyed.
        foundation::NotificationCenter::defaultCenter().removeObserver(this);
        UIKeyboard::reset();
        UIScreen::mainScreen().resetForTesting();
    }

    std::vector<std::string> heard;
};

TEST_F(UIKeyboardTest, RollsUpWithTheFieldsInputViewAndAccessoryInPlaceOfTheKeys) {
    struct Case {
        const char* name;
        bool landscape;
        double inputViewHeight;  // 0: the keys
        double accessoryHeight;  // 0: none
        const char* reported;
    };
    // The height is that of the input view, or of the keys if there is none, plus the accessory. A
    // picker of 162 with a bar of 44 gives 206, and portrait keys of 216 under the same bar give
    // 260. An input view also replaces the landscape keys, so 180 is reported there and not 162.
    const Case cases[] = {
        {"keys, portrait", false, 0, 0, "show 216"},
        {"keys, landscape", true, 0, 0, "show 162"},
        {"a picker and its bar", false, 162, 44, "show 206"},
        {"a picker alone, landscape", true, 180, 0, "show 180"},
        {"keys under a bar", false, 0, 44, "show 260"},
    };
    for (const Case& c : cases) {
        // Set before the keyboard is shown, because the height of the keys depends on the screen's
        // orientation.
        UIScreen::mainScreen().setBoundsForTesting(c.landscape ? CGRectMake(0, 0, 480, 320)
                                                               : CGRectMake(0, 0, 320, 480));
        const auto field = std::make_shared<UITextField>();
        // A null pointer stands for no view of its own, and the same pointer is later compared
        // with what the keyboard says it shows.
        const auto picker = c.inputViewHeight > 0
                                ? std::make_shared<UIPickerView>(CGRectMake(0, 0, 320, c.inputViewHeight))
                                : nullptr;
        const auto bar = c.accessoryHeight > 0
                             ? std::make_shared<UIToolbar>(CGRectMake(0, 0, 320, c.accessoryHeight))
                             : nullptr;
        field->setInputView(picker);
        field->setInputAccessoryView(bar);
        // Drops the hide heard in the previous case, so the list holds just what this show causes.
        heard.clear();
        UIKeyboard::showForField(*field);
        EXPECT_EQ(heard, (std::vector<std::string>{c.reported})) << c.name;
        EXPECT_TRUE(UIKeyboard::isShown()) << c.name;
        EXPECT_EQ(UIKeyboard::shownInputView(), picker) << c.name;
        EXPECT_EQ(UIKeyboard::shownInputAccessoryView(), bar) << c.name;
        UIKeyboard::hide();
        EXPECT_EQ(heard.back(), "hide") << c.name;
        EXPECT_EQ(UIKeyboard::shownInputView(), nullptr)
            << c.name << ": the keyboard lets go of what it showed";
    }
}

TEST_F(UIKeyboardTest, TellsTheScreensAgainOnlyWhenWhatItShowsChanges) {
    UIScreen::mainScreen().setBoundsForTesting(CGRectMake(0, 0, 320, 480));
    const auto name = std::make_shared<UITextField>();
    const auto number = std::make_shared<UITextField>();
    const auto face = std::make_shared<UITextField>();
    face->setInputView(std::make_shared<UIPickerView>(CGRectMake(0, 0, 320, 162)));
    face->setInputAccessoryView(std::make_shared<UIToolbar>(CGRectMake(0, 0, 320, 44)));

    // Of these eight calls four are heard. The first hide finds the keyboard down, number shows
    // the same keys as name, the second show of face changes nothing, and the last hide comes
    // after the keyboard has gone.
    UIKeyboard::hide();
    UIKeyboard::showForField(*name);
    UIKeyboard::showForField(*number);
    UIKeyboard::showForField(*face);
    UIKeyboard::showForField(*face);
    UIKeyboard::showForField(*name);
    UIKeyboard::hide();
    UIKeyboard::hide();
    EXPECT_EQ(heard, (std::vector<std::string>{"show 216", "show 206", "show 216", "hide"}))
        << "keys to keys is the same keyboard; a keyboard that is down doesn't roll down";

    UIKeyboard::showForField(*face);
    heard.clear();
    // Unlike hide, reset takes down a shown keyboard without telling the observers, but it lets go
    // of the input view too.
    UIKeyboard::reset();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(UIKeyboard::isShown());
    EXPECT_EQ(UIKeyboard::shownInputView(), nullptr);
}

}  // namespace
}  // namespace uikit
