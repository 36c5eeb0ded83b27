#pragma once

#include <memory>

#include "runtime/uikit/UIViewController.h"

// How one login dialog gives way to the next: the next becomes a child of the same host, takes
// the current one's view's place, and the current one leaves the host. A dialog that ends
// removes its view and leaves its parent. A dialog that goes away cancels its requests; it
// stays alive until the call that closed it has returned.
class QDialogSwitch {
public:
    static void switchDialog(uikit::UIViewController& from,
                             const std::shared_ptr<uikit::UIViewController>& to);
    static void closeDialog(uikit::UIViewController& dialog);
};
