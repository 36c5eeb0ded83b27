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
    // The three ways into a platform login; each is answered by the pass check.
    void login();
    void autoLogin();
    void loginAndCheckUpdates(bool checkUpdates);
    void payWithPaymentInfo(const QeIntegratedSDKPaymentInfo& info);
    void logout();
    void chooseGameServer(const std::string& serverId);
    void showAccountCenter();
    void showAssistiveTouch();
    void hideAssistiveTouch();
    void canShowFloatIcon(bool canShow);
    void closeRecharge(bool close, const std::string& promptMessage);
    void appBecomeActive();
    void appEnterBackground();
    void handlePaymentResultCallBack(const std::string& url, const std::string& sourceApplication);
    bool handleReturnPaymentResultCallBack(const std::string& url, const std::string& sourceApplication);
    // A game with its own accounts reports its check here; a passed one goes through the pass
    // check without platform login data.
    void resultOfCustomUserVerification(bool verified, const std::string& userId,
                                        const std::string& errorMessage);
    std::string currentUserId();
    std::string currentNickname();
    std::string getChannelNum();
    bool sdkCanShowAccountCenter();
    std::string fetchIdfaFromKeyChain();
    void clearKeyChainData();
    // A login timer's tick: one more unit of time spent logging in.
    void countLoginTimer();
    int loginTimeCosts() const { return loginTimeCosts_; }

    // The pass check for a platform login; its "data" entry goes along.
    void requestGameAnnouncement(const foundation::Value& loginInfo);
    void showGameAnnouncementWithTitle(const std::string& title, const std::string& content);
    void startRequestOrderWithPaymentInfo(const QeIntegratedSDKPaymentInfo& info);

    bool isPayTypeRequestBusy() const { return payTypeBusy_; }

private:
    QeIntegratedSDK() = default;
    void initCallBack(const foundation::Notification& notification);
    void loginCallBack(const foundation::Notification& notification);
    void awaitPlatformLogin();
    void handleAnnouncementReply(const foundation::HttpClientResponse& response);

    // One registration each, however often init and login are asked for: a second one would
    // deliver twice and start two pass checks.
    foundation::ObserverToken initObserver_ = 0;
    foundation::ObserverToken loginObserver_ = 0;
    bool payTypeBusy_ = false;
    int loginTimeCosts_ = 0;
};
