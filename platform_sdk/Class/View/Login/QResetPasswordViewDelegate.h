#pragma once

#include "runtime/uikit/UIButton.h"

class QResetPasswordView;

// The resetPassword dialog's buttons, told by tag to the controller that runs the dialog.
class QResetPasswordViewDelegate {
public:
    virtual ~QResetPasswordViewDelegate() = default;
    virtual void resetPasswordViewButtonClicked(QResetPasswordView& view, uikit::UIButton& button) = 0;
};
