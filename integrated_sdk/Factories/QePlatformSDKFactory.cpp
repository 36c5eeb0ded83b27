#include "integrated_sdk/Factories/QePlatformSDKFactory.h"

#include "integrated_sdk/Products/QeQelPlaySDK.h"
#include "platform_sdk/Class/Public/QelPlatform.h"

namespace {

std::shared_ptr<QeAbstractSDK>& adapterForTesting() {
    static std::shared_ptr<QeAbstractSDK> adapter;
    return adapter;
}

}  // namespace

std::shared_ptr<QeAbstractSDK> QePlatformSDKFactory::sdkInstance() {
    if (adapterForTesting()) {
        return adapterForTesting();
    }
    return QeQelPlaySDK::sharedSDK();
}

void QePlatformSDKFactory::setSdkInstanceForTesting(std::shared_ptr<QeAbstractSDK> adapter) {
    adapterForTesting() = std::move(adapter);
}

std::string QePlatformSDKFactory::platformVersionForSDK() {
    return QelPlatform::fetchSDKVersion();
}
