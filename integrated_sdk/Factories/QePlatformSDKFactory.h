#pragma once

#include <memory>
#include <string>

class QeAbstractSDK;

// Which channel adapter this build carries, and what the requests say about it.
class QePlatformSDKFactory {
public:
    static std::shared_ptr<QeAbstractSDK> sdkInstance();
    // Tests stand a recording adapter in for the build's one; an empty pointer restores it.
    static void setSdkInstanceForTesting(std::shared_ptr<QeAbstractSDK> adapter);
    static std::string channelForSDK() { return "qel"; }
    static std::string platformVersionForSDK();
    static std::string channelNumForSDK() { return "0"; }
    static bool canShowAccountCenter() { return false; }
};
