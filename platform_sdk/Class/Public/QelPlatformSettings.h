#pragma once

#include <string>

// The publishing platform's parameters that are settings of the build rather than code: where
// the API lives and the keys the saved accounts are kept under. The build's values come from
// its cache variables; tests install their own.
struct QelPlatformSettings {
    // The API's entry, e.g. "https://host/api.php". Production roots are https; plain http is
    // only for a loopback root in tests.
    std::string apiRootUrl;
    // Sent as "<userAgentDomain>-client/iPhone".
    std::string userAgentDomain;
    // The public host whose reachability decides the network code of the reports.
    std::string reachabilityProbeHost;
    // 16 bytes each: the saved-account records ("users"). Empty means accounts are not saved.
    std::string savedAccountKey;
    std::string savedAccountIv;
    // 24 and 8 bytes: the legacy list ("userList") of earlier installations. Empty means the
    // legacy list is dropped without being read.
    std::string legacyAccountKey;
    std::string legacyAccountIv;
    // A PEM public key that verifies Alipay results; when set it takes precedence over the key
    // the order reply delivers, so an altered reply can't bring its own key.
    std::string alipayPublicKey;

    // https, or plain http to this machine's loopback (tests): the API carries passwords, so no
    // other root is used.
    bool apiRootIsSecure() const;

    static const QelPlatformSettings& current();
    // Replaces the settings for the rest of the process (tests); buildDefaults() puts them back.
    static void install(QelPlatformSettings settings);
    static QelPlatformSettings buildDefaults();
};
