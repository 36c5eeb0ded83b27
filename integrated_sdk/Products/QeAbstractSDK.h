#pragma once

#include <string>

#include "integrated_sdk/Model/QeIntegratedSDKCallBackResult.h"

// A channel adapter of the integrated layer: the facade calls these, and the adapter reports
// through the posting operations, which turn results into the layer's notifications. Every
// operation the facade forwards does nothing here, so an adapter overrides only what its
// channel SDK offers.
class QeAbstractSDK {
public:
    virtual ~QeAbstractSDK() = default;

    virtual void initSDK() {}
    virtual void login() {}
    virtual void autoLogin() {}
    virtual void chooseGameServer(const std::string& serverId) {}
    virtual void loginAndCheckUpdates(bool checkUpdates) {}
    virtual void pay() {}
    virtual void logout() {}
    virtual void switchUser() {}
    virtual void showAccountCenter() {}
    virtual std::string currentUserId() { return {}; }
    virtual std::string currentUserName() { return {}; }
    virtual void closeRecharge(bool close, const std::string& promptMessage) {}
    virtual void showAssistiveTouch() {}
    virtual void hideAssistiveTouch() {}
    virtual void canShowFloatIcon(bool canShow) {}
    virtual void resultOfCustomUserVerification(bool verified, const std::string& userId,
                                                const std::string& errorMessage) {}
    virtual void appBecomeActive() {}
    virtual void appEnterBackground() {}
    virtual void handlePaymentResultCallBack(const std::string& url, const std::string& sourceApplication) {}
    virtual bool handleReturnPaymentResultCallBack(const std::string& url,
                                                   const std::string& sourceApplication) {
        return true;
    }
    virtual void loginPellisCallBackWithAccountId(const std::string& accountId, const std::string& token,
                                                  const std::string& tokenExpire) {}

    // Posting operations.
    void loginDidSucceedWithUserId(const std::string& userId, const std::string& userName);
    void loginDidFailNotify();
    void loginDidFailNotifyWithErrorCode(const std::string& errorCode, const std::string& errorMessage);
    void userDidLogout();
    void initializationDidSucceed();
    void initializationDidFail();
    void initializationDidFailWithErrorCode(const std::string& errorCode, const std::string& errorMessage);
    void viewDidClosed();
    void paymentDidSucceed();
    void paymentDidFail();
    void paymentIsWaitting();

protected:
    static void post(const char* name, const QeIntegratedSDKCallBackResult& result);
    // A result record of 1 with the code and message, for the failure posts.
    static QeIntegratedSDKCallBackResult failure(const std::string& errorCode = {},
                                                 const std::string& errorMessage = {});
};
