#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/uikit/UIView.h"

namespace uikit {

enum class MBProgressHUDMode { Indeterminate, Text };

// The progress and toast overlay: a view laid over another one with a spinner or a text. Hiding
// after a delay runs on the main run loop's clock. The overlays shown are recorded in a recent window
// (RecentRecord.h).
class MBProgressHUD : public UIView {
public:
    // Adds a new overlay on top of the view and shows it.
    static std::shared_ptr<MBProgressHUD> showHUDAddedTo(const std::shared_ptr<UIView>& view, bool animated);
    // The topmost overlay on the view, or nothing.
    static std::shared_ptr<MBProgressHUD> HUDForView(const std::shared_ptr<UIView>& view);
    // Hides the view's topmost overlay; false when it has none.
    static bool hideHUDForView(const std::shared_ptr<UIView>& view, bool animated);

    explicit MBProgressHUD(CGRect frame) : UIView(frame) {}

    const std::string& labelText() const { return labelText_; }
    void setLabelText(std::string text) { labelText_ = std::move(text); }
    MBProgressHUDMode mode() const { return mode_; }
    void setMode(MBProgressHUDMode mode) { mode_ = mode; }
    double margin() const { return margin_; }
    void setMargin(double margin) { margin_ = margin; }
    // An overlay that lets touches through to the view below takes none itself.
    bool passesTouchesThrough() const { return !isUserInteractionEnabled(); }

    // Removes the overlay from its view, at once or after the delay.
    void hide(bool animated);
    void hide(bool animated, double afterDelaySeconds);
    bool isShown() const { return superview() != nullptr; }
    // The delay of the last timed hide, 0 when none was asked.
    double hideDelay() const { return hideDelay_; }

    static const std::vector<std::shared_ptr<MBProgressHUD>>& shownHUDs();
    static void resetForTesting();

private:
    std::string labelText_;
    MBProgressHUDMode mode_ = MBProgressHUDMode::Indeterminate;
    double margin_ = 20;
    double hideDelay_ = 0;
};

}  // namespace uikit
