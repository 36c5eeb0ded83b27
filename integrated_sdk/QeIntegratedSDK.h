#pragma once

#include <memory>
#include <string>

#include "integrated_sdk/Model/QeIntegratedSDKInitInfo.h"
#include "integrated_sdk/Model/QeIntegratedSDKPaymentInfo.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/Value.h"

// The integrated layer's facade for the game: init, login with the pass check, orders and
// payment, and the floating button. Results come back as the layer's notifications. The channel
// adapter is looked up from the factory on every call. Main thread.
class QeIntegratedSDK {
public:
    static QeIntegratedSDK& sharedSDK();
    static void resetForTesting();
    ~QeIntegratedSDK();

    void initSDKWithInitInfo(const QeIntegratedSDKInitInfo& info);
    void login();
    void autoLogin();
    void payWithPaymentInfo(const QeIntegratedSDKPaymentInfo& info);
    void logout();
    void showAssistiveTouch();
    void hideAssistiveTouch();
    void handlePaymentResultCallBack(const std::string& url, const std::string& sourceApplication);
    bool handleReturnPaymentResultCallBack(const std::string& url, const std::string& sourceApplication);
    std::string currentUserId();
    std::string currentNickname();
    std::string getChannelNum();
    bool sdkCanShowAccountCenter();
    std::string fetchIdfaFromKeyChain();
    void clearKeyChainData();

    // The pass check for a platform login; its "data" entry goes along.
    void requestGameAnnouncement(const foundation::Value& loginInfo);
    void showGameAnnouncementWithTitle(const std::string& title, const std::string& content);
    void startRequestOrderWithPaymentInfo(const QeIntegratedSDKPaymentInfo& info);

    bool isPayTypeRequestBusy() const { return payTypeBusy_; }

private:
    QeIntegratedSDK() = default;
    void initCallBack(const foundation::Notification& notification);
    void loginCallBack(const foundation::Notification& notification);
    void handleAnnouncementReply(const foundation::HttpClientResponse& response);

    // One registration each, however often init and login are asked for: a second one would
    // deliver twice and start two pass checks.
    foundation::ObserverToken initObserver_ = 0;
    foundation::ObserverToken loginObserver_ = 0;
    bool payTypeBusy_ = false;
    double loginTimeCosts_ = 0;
};
