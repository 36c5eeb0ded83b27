/*
 * Replaces the payment libraries in the screen tests: requests to pay are written to one list of
 * strings in call order, and the client checks answer from public flags.
 */
#pragma once

#include <string>
#include <vector>

#include "platform_sdk/Class/View/Pay/QPaymentServices.h"

// Records what the screen hands to the payment libraries; the answers are the test's.
class RecordingPaymentServices : public QPaymentServices {
public:
    // Keeps the scheme alone; the order and the callback are dropped, so no Alipay result ever
    // arrives.
    void alipayPayOrder(const std::string& order, const std::string& scheme,
                        AlipayCallback callback) override {
        calls.push_back("alipay " + scheme);
    }
    bool isTenpayClientAvailable() override { return tenpayInstalled; }
    void gotoTenpayOnAppStore() override { calls.push_back("tenpay store"); }
    bool tenpayPayWithDictionary(const foundation::Value& payInfo, std::string& errorDescription) override {
        calls.push_back("tenpay " + payInfo["token_id"].stringValue());
        return true;
    }
    // Holds on to the callback so that the test decides when the payment ends and how.
    void unionPayStartPay(const std::string& transactionNumber, const std::string& mode,
                          uikit::UIViewController& presenter, UnionPayResult result) override {
        calls.push_back("unionpay " + transactionNumber + " " + mode);
        unionPayResult = std::move(result);
    }
    bool isWXAppInstalled() override { return wxInstalled; }
    bool isWXAppSupportApi() override { return wxSupportsApi; }
    bool wxSendReq(const WeChatPayRequest& request) override {
        calls.push_back("wechat " + request.prepayId);
        return true;
    }

    std::vector<std::string> calls;
    // Filled by unionPayStartPay; call it after that, not before.
    UnionPayResult unionPayResult;
    // By default the clients count as installed and recent enough, so a test changes just the flag
    // it is about.
    bool tenpayInstalled = true;
    bool wxInstalled = true;
    bool wxSupportsApi = true;
};
