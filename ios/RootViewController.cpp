/*
 * Limits the root screen to upright portrait on newer systems through the mask, while the older
 * per-orientation question also accepts upside down; rotation stays enabled within those limits.
 */
#include "ios/RootViewController.h"

#include "runtime/uikit/UIInterfaceOrientation.h"

bool RootViewController::shouldAutorotateToInterfaceOrientation(int interfaceOrientation) {
    return interfaceOrientation == uikit::UIInterfaceOrientationPortrait ||
           interfaceOrientation == uikit::UIInterfaceOrientationPortraitUpsideDown;
}

unsigned RootViewController::supportedInterfaceOrientations() {
    return uikit::UIInterfaceOrientationMaskPortrait;
}

bool RootViewController::shouldAutorotate() {
    return true;
}

bool RootViewController::prefersStatusBarHidden() {
    return true;
}
