/*
 * Joins the game, the SDK's screens and the payment libraries: the game calls the public methods
 * and hears back through QelPlatformDelegate, while requests, alerts and wallets answer through
 * the inherited delegate interfaces. The facade shares ownership of the screen factory and the
 * floating container; account and order details live in QUser and QGameData instead. The delegate
 * and the factory should be set before initSDKWithInitInfo, which makes the container and may
 * report a failure before it returns.
 */
#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/API/HttpDelegate.h"
#include "platform_sdk/Class/Model/QAlipayWalletResult.h"
#include "platform_sdk/Class/Model/QNullableText.h"
#include "platform_sdk/Class/Public/QeAssistiveTouchContainer.h"
#include "platform_sdk/Class/Public/QelPlatformDelegate.h"
#include "platform_sdk/Class/Public/QelPlatformInitInfo.h"
#include "platform_sdk/Class/Public/QelPlatformRechargeInfo.h"
#include "platform_sdk/Class/Public/QelPlatformScreenFactory.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/services/Tenpay.h"
#include "runtime/services/WXApi.h"
#include "runtime/uikit/UIAlertView.h"

// The publishing platform's single entry: init, login, recharge, the floating button, and the
// payment libraries' results turned into callbacks. Main thread. Payment results are advisory:
// nothing is granted on the device, the game's server hears of payments from the platform.
class QelPlatform : public HttpDelegate,
                    public uikit::UIAlertViewDelegate,
                    public services::WXApiDelegate,
                    public services::TenpayDelegate,
                    public std::enable_shared_from_this<QelPlatform> {
public:
    static QelPlatform& sharedInstance();
    // For the libraries and screens that hold the facade weakly.
    static std::shared_ptr<QelPlatform> sharedPointer();
    ~QelPlatform() override;

    // Held weakly: a destroyed delegate hears nothing.
    std::shared_ptr<QelPlatformDelegate> delegate() const { return delegate_.lock(); }
    // The game must keep its own shared_ptr to the delegate, as this one doesn't keep it alive.
    void setDelegate(std::weak_ptr<QelPlatformDelegate> delegate) { delegate_ = std::move(delegate); }
    // Without a factory, login and bulletins show nothing and a payment ends with a log line.
    void setScreenFactory(std::shared_ptr<QelPlatformScreenFactory> factory) {
        screenFactory_ = std::move(factory);
    }

    void initSDKWithInitInfo(const QelPlatformInitInfo& info);
    void login();
    void logout();
    // Needs a logged-in uid or a customUserId in the info; with neither, the player gets a toast
    // and no payment callback follows.
    void payWithRechargeInfo(const QelPlatformRechargeInfo& info);
    void showAssistiveTouch();
    void hideAssistiveTouch();
    // For the URL the app is opened with after a wallet payment; no value or an unknown host is
    // ignored.
    void handlePaymentCallbackURL(const QNullableText& url);
    static std::string fetchSDKVersion() { return "3.5"; }
    void showAccountCenter();
    void showBulletinViewWithContent(const std::string& content, int type);
    static QNullableText fromIdFromFile();
    // Bound to the background notification by the constructor, so the app needn't call it.
    void enterBackground();

    void paymentDidSucceedNotifyWithType(int rechargeType);
    void paymentDidFailNotifyWithType(int rechargeType);
    void initializationDidSucceedNotify();
    void initializationDidFailNotifyWithErrorCode(int errorCode, const std::string& errorMessage);
    void handleAliPayCallBackResult(const std::optional<QAlipayWalletResult>& result);

    void onResp(const services::BaseResp& response) override;
    void tenpayDidFinish(int code, const foundation::Value& details) override;
    void alertViewDidDismissWithButtonIndex(uikit::UIAlertView& alertView, int buttonIndex) override;
    void httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                           const foundation::Value& data, int type,
                                           const QNullableText& identifier) override;
    void httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request, const std::string& message,
                                         int type, const HttpRequestIdentifier& requestIdentifier) override;

    // Null until an init has run with a factory that supplies a container.
    std::shared_ptr<QeAssistiveTouchContainer> assistiveTouchContainer() const { return floatingContainer_; }
    // True until the first payment for a custom user.
    bool showsFloatIcon() const { return showFloatIcon_; }

    // Posted when a payment result alert has been dismissed.
    static constexpr const char* viewWillCloseNotification = "QelPlatformSDKViewWillClosed";
    // Holds "yes" in the user defaults once the activation report is delivered; removing it makes
    // the next init report again.
    static constexpr const char* activatedKey = "activated";

    // Drops the facade; the next sharedInstance() makes a new one.
    static void resetForTesting();

private:
    // Private so that instances come from sharedPointer(), already owned by a shared_ptr as
    // weak_from_this() requires.
    QelPlatform();
    void handleInitReply(const foundation::Value& data);
    void showResultAlert(const std::string& message);
    void attachToRoot(const std::shared_ptr<uikit::UIViewController>& controller);

    std::weak_ptr<QelPlatformDelegate> delegate_;
    std::shared_ptr<QelPlatformScreenFactory> screenFactory_;
    std::shared_ptr<QeAssistiveTouchContainer> floatingContainer_;
    bool showFloatIcon_ = true;
    // Kept for the destructor, which needs it to remove the observer.
    foundation::ObserverToken backgroundObserver_ = 0;
};
