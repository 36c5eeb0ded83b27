#pragma once

#include <memory>

#include "runtime/uikit/UIView.h"

namespace uikit {

// Manages one view. The orientation answers are UIKit's defaults for the iPhone idiom, which
// this device is: portrait only before iOS 6, all but upside down from iOS 6.
class UIViewController {
public:
    UIViewController() = default;
    virtual ~UIViewController() = default;
    UIViewController(const UIViewController&) = delete;
    UIViewController& operator=(const UIViewController&) = delete;

    // Loads the view on first use when none was set, as UIKit does.
    std::shared_ptr<UIView> view();
    void setView(std::shared_ptr<UIView> view) { view_ = std::move(view); }
    bool isViewLoaded() const { return view_ != nullptr; }

    bool wantsFullScreenLayout() const { return wantsFullScreenLayout_; }
    void setWantsFullScreenLayout(bool wants) { wantsFullScreenLayout_ = wants; }

    // Systems before iOS 6 ask this; default: yes for portrait (1) only.
    virtual bool shouldAutorotateToInterfaceOrientation(int interfaceOrientation);
    // iOS 6 and later; default: UIInterfaceOrientationMaskAllButUpsideDown (26).
    virtual unsigned supportedInterfaceOrientations();
    // Default: yes.
    virtual bool shouldAutorotate();
    // Default: no.
    virtual bool prefersStatusBarHidden();

    // Defaults do nothing.
    virtual void didReceiveMemoryWarning() {}
    virtual void viewDidUnload() {}

protected:
    // Default: a plain view with the main screen's bounds.
    virtual void loadView();

private:
    std::shared_ptr<UIView> view_;
    bool wantsFullScreenLayout_ = false;
};

}  // namespace uikit
