#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/View/Pay/QPaymentServices.h"

// The payment services through the device's client libraries: the Alipay service object, the
// Tenpay library (its results go to the facade, the target the payment dictionary names), the
// UnionPay plug-in and the WeChat library.
class QDevicePaymentServices : public QPaymentServices {
public:
    QDevicePaymentServices();
    ~QDevicePaymentServices() override;

    void alipayPayOrder(const std::string& order, const std::string& scheme,
                        AlipayCallback callback) override;
    bool isTenpayClientAvailable() override;
    void gotoTenpayOnAppStore() override;
    bool tenpayPayWithDictionary(const foundation::Value& payInfo, std::string& errorDescription) override;
    void unionPayStartPay(const std::string& transactionNumber, const std::string& mode,
                          uikit::UIViewController& presenter, UnionPayResult result) override;
    bool isWXAppInstalled() override;
    bool isWXAppSupportApi() override;
    bool wxSendReq(const WeChatPayRequest& request) override;

private:
    class UnionPayListener;
    // The plug-in holds its delegate weakly; the one of the payment under way lives here.
    std::shared_ptr<UnionPayListener> unionPayListener_;
};
