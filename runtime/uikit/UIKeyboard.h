#pragma once

#include "runtime/foundation/Value.h"
#include "runtime/uikit/CGGeometry.h"

namespace uikit {

inline constexpr const char* UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
// The keyboard's frame before it moves, in window coordinates: {"x","y","width","height"}.
inline constexpr const char* UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";

// The system keyboard as far as the screens see it: its notifications.
class UIKeyboard {
public:
    // Posts will-show with a begin frame of (0, screen height, screen width, height).
    static void postWillShow(double height);
    static void postWillHide();
    // The begin frame of a will-show notification's userInfo; zero when it has none.
    static CGRect beginFrameFromUserInfo(const foundation::Value& userInfo);
};

}  // namespace uikit
