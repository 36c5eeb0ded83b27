/*
 * Swaps or ends login dialogs inside their host controller. Both entry points first secure the
 * outgoing dialog's lifetime, then cancel its requests, and only then take it out of the host,
 * since that last step may drop the final owning reference.
 */
#include "platform_sdk/Class/View/Login/QDialogSwitch.h"

#include "platform_sdk/Class/API/HttpManager.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"

namespace {

// The caller is a method of the dialog: the host's reference may be its last one.
void keepUntilCallReturns(uikit::UIViewController& dialog) {
    // The empty block owns a reference until the main run loop gets to it, which is after the
    // current call has unwound. A dialog not held by a shared_ptr yields null and is skipped.
    std::shared_ptr<uikit::UIViewController> kept = dialog.weak_from_this().lock();
    if (kept) {
        foundation::RunLoop::main().post([kept] {});
    }
}

void cancelRequestsOf(uikit::UIViewController& dialog) {
    // Requests are looked up by delegate, so a dialog that is no HttpDelegate has none to cancel.
    if (const auto* delegate = dynamic_cast<const HttpDelegate*>(&dialog)) {
        HttpManager::getInstance().cancelRequestsForHttpDelegate(delegate);
    }
}

}  // namespace

void QDialogSwitch::switchDialog(uikit::UIViewController& from,
                                 const std::shared_ptr<uikit::UIViewController>& to) {
    uikit::UIViewController* host = from.parentViewController();
    const auto current = from.weak_from_this().lock();
    // Checked before anything changes, so a refused switch leaves the current dialog in place with
    // its requests running.
    if (host == nullptr || !current || !to) {
        foundation::Log::line("QDialogSwitch: the dialog has no host to switch in");
        return;
    }
    keepUntilCallReturns(from);
    cancelRequestsOf(from);
    // UIKit's transition needs both controllers to be children of the same host, so the new one
    // joins first and the old one leaves last.
    host->addChildViewController(to);
    host->transitionFromViewController(
        current, to, 0, 0, [] {}, [](bool) {});
    from.removeFromParentViewController();
}

void QDialogSwitch::closeDialog(uikit::UIViewController& dialog) {
    keepUntilCallReturns(dialog);
    cancelRequestsOf(dialog);
    // Asking for view() would load a view just to remove it.
    if (dialog.isViewLoaded()) {
        dialog.view()->removeFromSuperview();
    }
    dialog.removeFromParentViewController();
}
