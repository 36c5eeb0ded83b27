/*
 * Forwards each payment call to the client library that serves it and holds no payment logic of
 * its own beyond three translations. Tenpay's textual target name becomes a weak pointer to the
 * facade, UnionPay's delegate call becomes a plain function call, and the WeChat request is copied
 * into the library's own type. The one piece of state is the UnionPay listener, replaced at the
 * start of each UnionPay payment.
 */
#include "platform_sdk/Class/View/Pay/QDevicePaymentServices.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "platform_sdk/Class/Public/QelPlatform.h"
#include "runtime/services/AlipaySDK.h"
#include "runtime/services/Tenpay.h"
#include "runtime/services/UPPayPlugin.h"
#include "runtime/services/WXApi.h"
#include "runtime/uikit/UIViewController.h"

class QDevicePaymentServices::UnionPayListener : public services::UPPayPluginDelegate {
public:
    // An empty function is accepted; the outcome is then dropped.
    explicit UnionPayListener(UnionPayResult result) : result_(std::move(result)) {}
    void UPPayPluginResult(const std::string& result) override {
        // Once: the plug-in tells one outcome a payment.
        if (const UnionPayResult deliver = std::exchange(result_, nullptr)) {
            // The function was moved to a local first, so it stays alive even if it starts another
            // payment and that replaces this listener. A repeated call finds result_ empty and
            // does nothing.
            deliver(result);
        }
    }

private:
    UnionPayResult result_;
};

QDevicePaymentServices::QDevicePaymentServices() = default;
QDevicePaymentServices::~QDevicePaymentServices() = default;

void QDevicePaymentServices::alipayPayOrder(const std::string& order, const std::string& scheme,
                                            AlipayCallback callback) {
    services::AlipaySDK::defaultService().payOrder(order, scheme, std::move(callback));
}

bool QDevicePaymentServices::isTenpayClientAvailable() {
    return services::Tenpay::isTenpayClientAvailable();
}

void QDevicePaymentServices::gotoTenpayOnAppStore() {
    services::Tenpay::gotoTenpayOnAppStore();
}

bool QDevicePaymentServices::tenpayPayWithDictionary(const foundation::Value& payInfo,
                                                     std::string& errorDescription) {
    // The dictionary names the facade as the result target; the library gets the object itself.
    std::weak_ptr<services::TenpayDelegate> target;
    if (payInfo[services::Tenpay::PayInfoDelegateKey].stringValue() == "QelPlatform") {
        // With any other name, or none, the target stays empty and the library gets no object to
        // report to.
        target = QelPlatform::sharedPointer();
    }
    return services::Tenpay::payWithDictionary(payInfo, std::move(target), errorDescription);
}

void QDevicePaymentServices::unionPayStartPay(const std::string& transactionNumber, const std::string& mode,
                                              uikit::UIViewController& presenter, UnionPayResult result) {
    // The listener must be stored before startPay, or nothing would own it once this method
    // returns. Storing it also lets go of the previous payment's listener.
    unionPayListener_ = std::make_shared<UnionPayListener>(std::move(result));
    services::UPPayPlugin::startPay(transactionNumber, mode, presenter.weak_from_this(), unionPayListener_);
}

bool QDevicePaymentServices::isWXAppInstalled() {
    return services::WXApi::isWXAppInstalled();
}

bool QDevicePaymentServices::isWXAppSupportApi() {
    return services::WXApi::isWXAppSupportApi();
}

bool QDevicePaymentServices::wxSendReq(const WeChatPayRequest& request) {
    services::PayReq payment;
    payment.openID = request.openID;
    payment.partnerId = request.partnerId;
    payment.prepayId = request.prepayId;
    payment.nonceStr = request.nonceStr;
    // The request's time stamp is 32 bits unsigned; one the server sent outside it is no time.
    const bool fits =
        request.timeStamp >= 0 && request.timeStamp <= std::numeric_limits<std::uint32_t>::max();
    // For example, -1 and 4294967296 both become 0, while 4294967295 is still sent as it is.
    payment.timeStamp = fits ? static_cast<std::uint32_t>(request.timeStamp) : 0;
    payment.package = request.package;
    payment.sign = request.sign;
    return services::WXApi::sendReq(payment);
}
