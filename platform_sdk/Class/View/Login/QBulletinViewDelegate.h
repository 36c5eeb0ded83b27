#pragma once

#include "runtime/uikit/UIButton.h"

class QBulletinView;

// The bulletin dialog's buttons, told by tag to the controller that runs the dialog.
class QBulletinViewDelegate {
public:
    virtual ~QBulletinViewDelegate() = default;
    virtual void bulletinViewButtonClicked(QBulletinView& view, uikit::UIButton& button) = 0;
};
