#pragma once

#include <memory>
#include <string>

class QeAbstractSDK;

// Which channel adapter this build carries, and what the requests say about it.
class QePlatformSDKFactory {
public:
    static std::shared_ptr<QeAbstractSDK> sdkInstance();
    static std::string channelForSDK() { return "qel"; }
    static std::string platformVersionForSDK();
    static std::string channelNumForSDK() { return "0"; }
    static bool canShowAccountCenter() { return false; }
};
