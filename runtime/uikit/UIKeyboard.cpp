/*
 * Keeps one shared record of whether the keyboard is up and which views it shows, and tells
 * observers of changes through the default notification centre. Showing for a field compares the
 * field's views with the record, updates it and then posts the total height; hiding clears the
 * record and then posts. In both cases the record changes before the post, so an observer that
 * calls back in here sees the new state.
 */
#include "runtime/uikit/UIKeyboard.h"

#include <utility>

#include "runtime/foundation/NotificationCenter.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UITextField.h"

namespace uikit {

namespace {

struct KeyboardState {
    bool shown = false;
    std::shared_ptr<UIView> inputView;
    std::shared_ptr<UIView> accessoryView;
};

// The record is allocated once and not deleted, so no static destructor releases the views at
// exit.
KeyboardState& keyboard() {
    static KeyboardState* state = new KeyboardState();
    return *state;
}

// Judges orientation by the screen's shape; a square screen counts as portrait.
double keysHeight() {
    const CGRect screen = UIScreen::mainScreen().bounds();
    return screen.size.width > screen.size.height ? UIKeyboard::kLandscapeKeysHeight
                                                  : UIKeyboard::kPortraitKeysHeight;
}

}  // namespace

// The frame starts at the screen's bottom edge, where the keyboard lies before it rises: on a 320
// by 480 screen, y is 480.
void UIKeyboard::postWillShow(double height) {
    const CGRect screen = UIScreen::mainScreen().bounds();
    foundation::Dictionary frame{
        {"x", 0.0}, {"y", screen.size.height}, {"width", screen.size.width}, {"height", height}};
    foundation::NotificationCenter::defaultCenter().postNotification(
        UIKeyboardWillShowNotification, nullptr,
        foundation::Value(
            foundation::Dictionary{{UIKeyboardFrameBeginUserInfoKey, foundation::Value(frame)}}));
}

void UIKeyboard::postWillHide() {
    foundation::NotificationCenter::defaultCenter().postNotification(UIKeyboardWillHideNotification);
}

CGRect UIKeyboard::beginFrameFromUserInfo(const foundation::Value& userInfo) {
    const foundation::Value& frame = userInfo[UIKeyboardFrameBeginUserInfoKey];
    return CGRectMake(frame["x"].doubleValue(), frame["y"].doubleValue(), frame["width"].doubleValue(),
                      frame["height"].doubleValue());
}

void UIKeyboard::showForField(const UITextField& field) {
    KeyboardState& state = keyboard();
    // Views are compared by identity, so moving between two fields that both use the plain keys
    // and no accessory posts nothing.
    if (state.shown && state.inputView == field.inputView() &&
        state.accessoryView == field.inputAccessoryView()) {
        return;
    }
    state.shown = true;
    state.inputView = field.inputView();
    state.accessoryView = field.inputAccessoryView();
    // The input view replaces the keys while the accessory adds to them: portrait keys with a
    // 44-point accessory give 216 + 44 = 260.
    const double height = (state.inputView ? state.inputView->frame().size.height : keysHeight()) +
                          (state.accessoryView ? state.accessoryView->frame().size.height : 0);
    // Observers may end the editing or close the screen; the views stay held until the keyboard
    // rolls down.
    postWillShow(height);
}

void UIKeyboard::hide() {
    KeyboardState& state = keyboard();
    if (!state.shown) {
        return;
    }
    // The views go after the observers have heard: a screen may still read its picker then.
    const KeyboardState leaving = std::exchange(state, KeyboardState{});
    postWillHide();
}

bool UIKeyboard::isShown() {
    return keyboard().shown;
}

std::shared_ptr<UIView> UIKeyboard::shownInputView() {
    return keyboard().inputView;
}

std::shared_ptr<UIView> UIKeyboard::shownInputAccessoryView() {
    return keyboard().accessoryView;
}

void UIKeyboard::reset() {
    keyboard() = KeyboardState{};
}

}  // namespace uikit
