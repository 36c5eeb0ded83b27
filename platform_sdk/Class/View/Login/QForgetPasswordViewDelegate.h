#pragma once

#include "runtime/uikit/UIButton.h"

class QForgetPasswordView;

// The forgetPassword dialog's buttons, told by tag to the controller that runs the dialog.
class QForgetPasswordViewDelegate {
public:
    virtual ~QForgetPasswordViewDelegate() = default;
    virtual void forgetPasswordViewButtonClicked(QForgetPasswordView& view, uikit::UIButton& button) = 0;
};
