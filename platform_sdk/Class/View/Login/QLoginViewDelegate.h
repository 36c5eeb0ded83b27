#pragma once

#include "runtime/uikit/UIButton.h"

class QLoginView;

// The login dialog's buttons, told by tag to the controller that runs the dialog.
class QLoginViewDelegate {
public:
    virtual ~QLoginViewDelegate() = default;
    virtual void loginViewButtonClicked(QLoginView& view, uikit::UIButton& button) = 0;
};
