#pragma once

#include <memory>
#include <string>

#include "integrated_sdk/Products/QeAbstractSDK.h"
#include "platform_sdk/Class/Public/QelPlatformDelegate.h"

// The adapter for the publishing platform's own SDK: it turns the layer's records into the
// platform's and the platform's callbacks into the layer's notifications.
class QeQelPlaySDK : public QeAbstractSDK, public QelPlatformDelegate {
public:
    // Made on first use; it becomes the platform's delegate then.
    static std::shared_ptr<QeQelPlaySDK> sharedSDK();
    static void resetForTesting();

    void initSDK() override;
    void login() override;
    void logout() override;
    void pay() override;
    void handlePaymentResultCallBack(const std::string& url, const std::string& sourceApplication) override;
    void showAssistiveTouch() override;
    void hideAssistiveTouch() override;

    void initCallBack(const QelPlatformCallbackResult& result) override;
    void loginCallBack(const QelPlatformCallbackResult& result) override;
    void paymentCallback(const QelPlatformCallbackResult& result) override;
    void sdkViewClosedCallback() override;

    // The platform's floating-button position for the layer's 1 to 8.
    static int platformAssistiveLocation(int assitiveLocation);
};
