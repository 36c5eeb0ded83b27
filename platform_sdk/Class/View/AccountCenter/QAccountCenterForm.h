#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIImage.h"
#include "runtime/uikit/UIImageView.h"
#include "runtime/uikit/UITextField.h"
#include "runtime/uikit/UITextFieldDelegate.h"
#include "runtime/uikit/UIViewController.h"

// What the account centre's pushed form screens (change password, phone binding) share: their
// input rows and fields, the commit button, the overlays and alerts, and the way back to the
// account page once the platform has accepted the change.
class QAccountCenterForm {
public:
    // "账号：<name>", or "账号：未登录" for a session without a user.
    static std::string accountText();

    // A form screen's view: the container's own back button serves (the system's back item is
    // hidden), the layout starts below its bar from iOS 7, the account centre's background.
    static void prepareScreen(uikit::UIViewController& screen);
    // The first row: the signed-in account, read only, on white.
    static std::shared_ptr<uikit::UITextField> addAccountRow(uikit::UIView& root,
                                                             uikit::UITextFieldDelegate* delegate);
    // The screen goes: its fields no longer call it.
    static void releaseFields(std::initializer_list<std::shared_ptr<uikit::UITextField>> fields);

    // A full-width input row at y, 44 high: the stretchable "qel_input_middle" image.
    static std::shared_ptr<uikit::UIImageView> addRow(uikit::UIView& root, double y, bool takesTouches);
    // A field of the rows: font 16, vertically centred, the screen as its delegate.
    static std::shared_ptr<uikit::UITextField> addField(uikit::UIView& row, uikit::CGRect frame,
                                                        uikit::UITextFieldDelegate* delegate);
    // The white "qel_ok_btn" button under the third row, 10 from both sides.
    static std::shared_ptr<uikit::UIButton> addCommitButton(uikit::UIView& root);

    static void alert(const std::string& message);
    // Every overlay on the view goes, not only the topmost: a failure may follow a text overlay
    // that is still waiting for its own hide.
    static void hideAllLoadingViews(const std::shared_ptr<uikit::UIView>& view);

    // The navigation container shows its back button over the screen.
    static void showContainerBackButton(uikit::UIViewController& screen);
    // After the delay the screen leaves its container, when it is still the top screen there: a
    // player who went back meanwhile must not lose the page under it too. The block keeps the
    // screen alive until then.
    static void popAfterDelay(const std::shared_ptr<uikit::UIViewController>& screen, double seconds);
};
