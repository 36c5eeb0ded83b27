#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/foundation/Value.h"

namespace uikit {
class UIViewController;
}

// What the payment-way screen hands to the payment services' client libraries. The screen
// speaks only to this; the device's libraries (or a recording) stand behind it.
class QPaymentServices {
public:
    using AlipayCallback = std::function<void(const foundation::Value& resultDictionary)>;
    using UnionPayResult = std::function<void(const std::string& result)>;

    struct WeChatPayRequest {
        std::string openID;
        std::string partnerId;
        std::string prepayId;
        std::string nonceStr;
        long long timeStamp = 0;
        std::string package;
        std::string sign;
        bool operator==(const WeChatPayRequest&) const = default;
    };

    virtual ~QPaymentServices() = default;

    // AlipaySDK payOrder:fromScheme:callback:.
    virtual void alipayPayOrder(const std::string& order, const std::string& scheme,
                                AlipayCallback callback) = 0;
    virtual bool isTenpayClientAvailable() = 0;
    virtual void gotoTenpayOnAppStore() = 0;
    // Tenpay payWithDictionary:error:; false with the error's description when refused.
    virtual bool tenpayPayWithDictionary(const foundation::Value& payInfo, std::string& errorDescription) = 0;
    // UPPayPlugin startPay:mode:viewController:delegate:; the result comes back once.
    virtual void unionPayStartPay(const std::string& transactionNumber, const std::string& mode,
                                  uikit::UIViewController& presenter, UnionPayResult result) = 0;
    virtual bool isWXAppInstalled() = 0;
    virtual bool isWXAppSupportApi() = 0;
    virtual bool wxSendReq(const WeChatPayRequest& request) = 0;

    // The services of the device; tests install their own.
    static std::shared_ptr<QPaymentServices> installed();
    static void install(std::shared_ptr<QPaymentServices> services);
};
