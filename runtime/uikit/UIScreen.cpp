#include "runtime/uikit/UIScreen.h"

namespace uikit {

UIScreen& UIScreen::mainScreen() {
    // Never destroyed: views may ask for the screen while statics are torn down.
    static UIScreen* screen = new UIScreen();
    return *screen;
}

void UIScreen::resetForTesting() {
    *this = UIScreen();
}

}  // namespace uikit
