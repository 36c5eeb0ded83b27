/*
 * Ties the build to the Qel channel by forwarding to its shared adapter and its platform SDK's
 * version query.
 */
#include "integrated_sdk/Factories/QePlatformSDKFactory.h"

#include "integrated_sdk/Products/QeQelPlaySDK.h"
#include "platform_sdk/Class/Public/QelPlatform.h"

std::shared_ptr<QeAbstractSDK> QePlatformSDKFactory::sdkInstance() {
    return QeQelPlaySDK::sharedSDK();
}

std::string QePlatformSDKFactory::platformVersionForSDK() {
    return QelPlatform::fetchSDKVersion();
}
