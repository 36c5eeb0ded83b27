#pragma once

#include "runtime/uikit/UIViewController.h"

// The window's root controller; its view is the engine's GL view. The game is played in portrait
// with the status bar hidden.
class RootViewController : public uikit::UIViewController {
public:
    // Systems before iOS 6 ask this: portrait (1) and portrait upside down (2).
    bool shouldAutorotateToInterfaceOrientation(int interfaceOrientation) override;
    // The portrait mask only.
    unsigned supportedInterfaceOrientations() override;
    bool shouldAutorotate() override;
    bool prefersStatusBarHidden() override;
};
