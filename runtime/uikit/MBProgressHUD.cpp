/*
 * Creates overlays as subviews of the view they cover and finds them again by searching that
 * view's subviews, so hiding means removal from the superview. A separate record holds strong
 * pointers to the overlays shown, which can keep one alive after it is hidden. The animated flags
 * have no effect.
 */
#include "runtime/uikit/MBProgressHUD.h"

#include "runtime/foundation/RecentRecord.h"
#include "runtime/foundation/RunLoop.h"

namespace uikit {

namespace {

std::vector<std::shared_ptr<MBProgressHUD>>& shown() {
    static std::vector<std::shared_ptr<MBProgressHUD>> overlays;
    return overlays;
}

}  // namespace

std::shared_ptr<MBProgressHUD> MBProgressHUD::showHUDAddedTo(const std::shared_ptr<UIView>& view,
                                                             bool animated) {
    // Without a view the overlay gets an empty frame and no superview, yet it is still recorded
    // and returned.
    auto hud = std::make_shared<MBProgressHUD>(view ? view->bounds() : CGRect{});
    if (view) {
        view->addSubview(hud);
    }
    foundation::rememberRecent(shown(), hud);
    return hud;
}

std::shared_ptr<MBProgressHUD> MBProgressHUD::HUDForView(const std::shared_ptr<UIView>& view) {
    if (!view) {
        return nullptr;
    }
    const auto& subviews = view->subviews();
    // Later subviews lie on top, so the search runs backwards and the first overlay met is the
    // topmost.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if (auto hud = std::dynamic_pointer_cast<MBProgressHUD>(*it)) {
            return hud;
        }
    }
    return nullptr;
}

bool MBProgressHUD::hideHUDForView(const std::shared_ptr<UIView>& view, bool animated) {
    const auto hud = HUDForView(view);
    if (!hud) {
        return false;
    }
    hud->hide(animated);
    return true;
}

void MBProgressHUD::hide(bool animated) {
    removeFromSuperview();
}

void MBProgressHUD::hide(bool animated, double afterDelaySeconds) {
    hideDelay_ = afterDelaySeconds;
    // The pending task holds the overlay weakly and does nothing if it has been destroyed. The
    // overlay must already be owned by a shared_ptr, or shared_from_this() throws.
    std::weak_ptr<UIView> weakSelf = shared_from_this();
    foundation::RunLoop::main().postAfter(afterDelaySeconds, [weakSelf] {
        if (const auto self = weakSelf.lock()) {
            self->removeFromSuperview();
        }
    });
}

const std::vector<std::shared_ptr<MBProgressHUD>>& MBProgressHUD::shownHUDs() {
    return shown();
}

void MBProgressHUD::resetForTesting() {
    // Drops the record's pointers only; an overlay still attached to a view stays there.
    shown().clear();
}

}  // namespace uikit
