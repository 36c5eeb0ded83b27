#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/Model/QNullableText.h"
#include "runtime/uikit/UIViewController.h"

// What the game passes to initSDKWithInitInfo.
struct QelPlatformInitInfo {
    // Empty or nil: the from-id of the bundle's "QelChannel.plist".
    QNullableText fromId = std::string();
    std::string gameId;
    // Start position of the floating button, 1 to 6.
    int assistiveTouchLocation = 1;
    bool landscape = false;
    // Kept in the record only: screens attach to the key window's root view controller.
    std::shared_ptr<uikit::UIViewController> viewController;
    bool debug = false;
    std::string weixinAppId;

    bool isDebug() const { return debug; }
};
