#pragma once

#include <string>

// The channel layer's parameters that are settings of the build rather than code. The build's
// values come from its cache variables; tests install their own. None of them is ever logged.
struct QeIntegratedSDKSettings {
    // The game's application key; the same text goes with recharge orders as their client secret.
    std::string appKey;
    // Root of the signed platform API, ending in "/platform_api/".
    std::string platformApiBaseUrl;
    // The game server's payment check, sent as every order's notify URL.
    std::string payCheckUrl;
    // make_order is signed with the order salt, every other request with the request salt.
    std::string orderSignSalt;
    std::string requestSignSalt;
    // make_order blocks the main thread until its reply: never longer than this.
    double orderRequestTimeoutSeconds = 30.0;

    static const QeIntegratedSDKSettings& current();
    // Replaces the settings for the rest of the process (tests); buildDefaults() puts them back.
    static void install(QeIntegratedSDKSettings settings);
    static QeIntegratedSDKSettings buildDefaults();
};
