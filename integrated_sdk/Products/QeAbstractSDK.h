/*
 * Defines the base class through which the layer drives a channel without knowing which one it is.
 * The virtual operations have empty or neutral defaults, so an adapter overrides just what its
 * channel supports and the rest can still be called. Results come back through the non-virtual
 * posting operations, which keeps the notification format the same for all adapters.
 */
#pragma once

#include <string>

#include "integrated_sdk/Model/QeIntegratedSDKCallBackResult.h"

// A channel adapter of the integrated layer: the facade calls these, and the adapter reports
// through the posting operations, which turn results into the layer's notifications.
class QeAbstractSDK {
public:
    virtual ~QeAbstractSDK() = default;

    virtual void initSDK() {}
    virtual void login() {}
    virtual void autoLogin() {}
    virtual void logout() {}
    virtual void pay() {}
    virtual void enterPlatformCenter() {}
    virtual void enterUserCenter() {}
    virtual void enterBBS() {}
    virtual void showToolBar() {}
    virtual void hideToolBar() {}
    virtual void showAssistiveTouch() {}
    virtual void hideAssistiveTouch() {}
    virtual void handlePaymentResultCallBack(const std::string& url, const std::string& sourceApplication) {}
    // Unless overridden, this reports true for any URL without looking at it.
    virtual bool handleReturnPaymentResultCallBack(const std::string& url,
                                                   const std::string& sourceApplication) {
        return true;
    }
    // An adapter that does not override these two reports an empty id and name.
    virtual std::string currentUserId() { return {}; }
    virtual std::string currentUserName() { return {}; }

    // Posting operations.
    void loginDidSucceedWithUserId(const std::string& userId, const std::string& userName);
    // Posts under a different notification than a successful login does.
    void loginDidFailNotifyWithErrorCode(const std::string& errorCode, const std::string& errorMessage);
    void userDidLogout();
    void initializationDidSucceed();
    void initializationDidFailWithErrorCode(const std::string& errorCode, const std::string& errorMessage);
    void viewDidClosed();
    void paymentDidSucceed();
    void paymentDidFail();
    void paymentIsWaitting();

protected:
    // Static because it needs no adapter state: the name and the record are all that is sent.
    static void post(const char* name, const QeIntegratedSDKCallBackResult& result);
};
