#pragma once

#include "runtime/uikit/UIButton.h"

class QRegisterView;

// The register dialog's buttons, told by tag to the controller that runs the dialog.
class QRegisterViewDelegate {
public:
    virtual ~QRegisterViewDelegate() = default;
    virtual void registerViewButtonClicked(QRegisterView& view, uikit::UIButton& button) = 0;
};
