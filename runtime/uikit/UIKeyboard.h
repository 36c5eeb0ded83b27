#pragma once

#include <memory>

#include "runtime/foundation/Value.h"
#include "runtime/uikit/CGGeometry.h"

namespace uikit {

class UITextField;
class UIView;

inline constexpr const char* UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
// The keyboard's frame before it moves, in window coordinates: {"x","y","width","height"}.
inline constexpr const char* UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";

// The system keyboard as far as the screens see it: its notifications, and what it shows for the
// editing field. The device moves it; screens only hear of it.
class UIKeyboard {
public:
    // The keys' height in points on a phone.
    static constexpr double kPortraitKeysHeight = 216;
    static constexpr double kLandscapeKeysHeight = 162;

    // Posts will-show with a begin frame of (0, screen height, screen width, height).
    static void postWillShow(double height);
    static void postWillHide();
    // The begin frame of a will-show notification's userInfo; zero when it has none.
    static CGRect beginFrameFromUserInfo(const foundation::Value& userInfo);

    // Rolls up for the field: its input view in place of the keys when it has one, its accessory
    // above. Will-show reports the whole height (input view or keys, plus the accessory), as
    // UIKit does. Posted again only when what is shown changes, as when the player moves from a
    // field with keys to one with a picker.
    static void showForField(const UITextField& field);
    // Rolls down, posting will-hide; nothing when it is not up.
    static void hide();
    static bool isShown();
    // What the keyboard shows while it is up: the input view in place of the keys (null for the
    // keys) and the accessory (null for none). The keyboard holds them while they show, as the
    // device's keyboard window does.
    static std::shared_ptr<UIView> shownInputView();
    static std::shared_ptr<UIView> shownInputAccessoryView();
    // Puts the keyboard away without a notification: the device's run is over, or a test starts
    // afresh.
    static void reset();
};

}  // namespace uikit
