/*
 * Keeps one device object, built on first use, and resets it by assigning fresh defaults into it,
 * so references already handed out stay valid.
 */
#include "runtime/uikit/UIDevice.h"

namespace uikit {

UIDevice::UIDevice() : systemVersion_("6.1"), systemName_("iPhone OS"), model_("iPhone"), name_("iPhone") {}

UIDevice& UIDevice::currentDevice() {
    static UIDevice* device = new UIDevice();
    return *device;
}

void UIDevice::resetForTesting() {
    *this = UIDevice();
}

}  // namespace uikit
