#include "runtime/uikit/UIKeyboard.h"

#include "runtime/foundation/NotificationCenter.h"
#include "runtime/uikit/UIScreen.h"

namespace uikit {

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

}  // namespace uikit
