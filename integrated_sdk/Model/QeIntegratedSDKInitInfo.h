#pragma once

#include <memory>
#include <string>

#include "runtime/uikit/UIViewController.h"

// What the game initialises the layer with.
struct QeIntegratedSDKInitInfo {
    std::string appId;
    std::string appKey;
    std::string appSecret;
    std::string gameIdForQel;
    std::string gameNameForQel;
    std::string ccFromId;
    std::string weixinAppId;
    std::string privateKey;
    std::string publicKey;
    std::string merchantId;
    std::string cpId;
    std::string serverId;
    std::string channelId;
    std::string sdkVersion;
    std::string payCallBackURL;
    std::shared_ptr<uikit::UIViewController> viewController;
    bool autoRotate = false;
    // 0 portrait-free, 1 or 2 portrait; anything else landscape.
    int orientation = 0;
    // Start position of the floating button, 1 to 8.
    int assitiveLocation = 0;
    bool debugMode = false;
    bool isMixPay = false;
    bool isLandscape = false;
};
