#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/foundation/Url.h"
#include "runtime/foundation/Value.h"
#include "runtime/services/AlipaySDK.h"
#include "runtime/services/Tenpay.h"
#include "runtime/services/UPPayPlugin.h"
#include "runtime/services/WXApi.h"

namespace {

using foundation::Dictionary;
using foundation::Value;

class PaymentLibrariesTest : public ::testing::Test {
protected:
    // Resetting on both sides shields these tests from payments left by others and leaves none
    // behind.
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        services::AlipaySDK::defaultService().resetForTesting();
        services::Tenpay::resetForTesting();
        services::UPPayPlugin::resetForTesting();
        services::WXApi::resetForTesting();
    }
};

struct TenpayTarget : services::TenpayDelegate {
    // Keeps each answer with its details, so a test can check both the number of calls and their
    // content.
    void tenpayDidFinish(int code, const Value& details) override { answers.push_back({code, details}); }
    std::vector<std::pair<int, Value>> answers;
};

struct WeChatDelegate : services::WXApiDelegate {
    void onResp(const services::BaseResp& response) override { codes.push_back(response.errCode); }
    std::vector<int> codes;
};

struct UnionPayDelegate : services::UPPayPluginDelegate {
    void UPPayPluginResult(const std::string& result) override { results.push_back(result); }
    std::vector<std::string> results;
};

TEST_F(PaymentLibrariesTest, AlipayAnswersAnOrderOnceThroughItsBlockOrTheWalletsReturn) {
    services::AlipaySDK& alipay = services::AlipaySDK::defaultService();
    std::vector<Value> answers;
    const auto record = [&answers](const Value& result) { answers.push_back(result); };

    alipay.payOrder("partner=\"2088\"&sign=\"s\"", "qelplay-164", record);
    EXPECT_EQ(alipay.orders(),
              (std::vector<services::AlipaySDK::Order>{{"partner=\"2088\"&sign=\"s\"", "qelplay-164"}}));
    // The first answer uses up the order's block, so the next call finds nobody waiting and
    // returns false.
    EXPECT_TRUE(alipay.finishPayment(Dictionary{{"resultStatus", "6001"}}));
    EXPECT_FALSE(alipay.finishPayment(Dictionary{{"resultStatus", "9000"}})) << "one answer an order";
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["resultStatus"], Value("6001"));

    // The wallet's return carries its answer: the standby block hears it, the order's does not.
    alipay.payOrder("order2", "qelplay-164", record);
    // The wallet wraps its answer in "memo" and spells the key "ResultStatus". The block receives
    // just the inner part, with the key as "resultStatus".
    const std::string walletAnswer =
        R"({"memo":{"ResultStatus":"9000","memo":"","result":"out_trade_no=\"7\"&sign=\"x\""},"requestType":"safepay"})";
    std::vector<Value> standby;
    // The JSON contains quotes, braces and an ampersand, so it is percent-encoded to travel as the
    // query of a URL.
    alipay.processOrderWithPaymentResult(
        "qelplay-164://safepay/?" + foundation::Url::percentEncode(walletAnswer),
        [&standby](const Value& result) { standby.push_back(result); });
    ASSERT_EQ(standby.size(), 1u);
    EXPECT_EQ(standby[0],
              Value(Dictionary{
                  {"resultStatus", "9000"}, {"memo", ""}, {"result", "out_trade_no=\"7\"&sign=\"x\""}}));
    // Answering through the URL must also end the wait of order2, or its own block could be called
    // later for the same payment.
    EXPECT_FALSE(alipay.isPaymentWaiting());
    EXPECT_FALSE(alipay.completeLastOrder(Value())) << "the URL's block was used up";

    // A return without the wallet's answer waits to be played.
    alipay.processOrderWithPaymentResult("qelplay-164://safepay/?broken%ZZ", record);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(alipay.completeLastOrder(Dictionary{{"resultStatus", "4000"}}));
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(PaymentLibrariesTest, TenpayRefusesWhatItCannotPayAndAnswersTheReturnOfTheOneItPays) {
    const auto target = std::make_shared<TenpayTarget>();
    const Value good = Dictionary{{"token_id", "tok"},
                                  {"bargainor_id", "1900"},
                                  {"client_notifyurl", "qelplay-164://payresult?retcode=${retcode}"},
                                  {"pay_delegate", "QelPlatform"},
                                  {"pay_did_finish_selector", "tenpayDidFinish:details:"}};
    // Copies the valid request and replaces a single entry, so each refused case differs from a
    // payable one in one point.
    const auto without = [&good](const char* key, Value value) {
        Value changed = good;
        changed.mutableDictionary().set(key, std::move(value));
        return changed;
    };
    struct Case {
        const char* name;
        Value payInfo;
        bool clientInstalled;
        bool targetAlive;
    };
    // Each row breaks one condition for paying. A refusal must return false, explain itself in the
    // error text and leave no payment waiting or recorded.
    const Case refused[] = {
        {"no client", good, false, true},
        {"no token", without("token_id", ""), true, true},
        {"no merchant", without("bargainor_id", Value()), true, true},
        {"another result method", without("pay_did_finish_selector", "payDone:"), true, true},
        {"no target", good, true, false},
    };
    for (const Case& c : refused) {
        services::Tenpay::setClientAvailable(c.clientInstalled);
        std::string error;
        const std::shared_ptr<TenpayTarget> given = c.targetAlive ? target : nullptr;
        EXPECT_FALSE(services::Tenpay::payWithDictionary(c.payInfo, given, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_FALSE(services::Tenpay::isPaymentWaiting()) << c.name;
    }
    EXPECT_TRUE(services::Tenpay::payments().empty());
    services::Tenpay::setClientAvailable(false);
    EXPECT_FALSE(services::Tenpay::isTenpayClientAvailable());
    services::Tenpay::gotoTenpayOnAppStore();
    EXPECT_EQ(services::Tenpay::appStoreVisits(), 1);

    services::Tenpay::setClientAvailable(true);
    std::string error;
    ASSERT_TRUE(services::Tenpay::payWithDictionary(good, target, error)) << error;
    // There is no retcode here, so the payment keeps waiting and the next return can still answer
    // it.
    services::Tenpay::handlePayCallBack("qelplay-164://payresult?result=1");
    EXPECT_TRUE(target->answers.empty()) << "a return without a code answers nothing";
    // The retcode becomes the code argument and is left out of the details. The other entries are
    // percent-decoded as UTF-8, and the empty sp_data stays as an empty string.
    services::Tenpay::handlePayCallBack(
        "qelplay-164://payresult?result=0&retcode=1&retmsg=%E4%BD%99%E9%A2%9D%E4%B8%8D%E8%B6%B3&sp_data=");
    ASSERT_EQ(target->answers.size(), 1u);
    EXPECT_EQ(target->answers[0].first, 1);
    EXPECT_EQ(target->answers[0].second,
              Value(Dictionary{{"result", "0"}, {"retmsg", "余额不足"}, {"sp_data", ""}}));
    services::Tenpay::handlePayCallBack("qelplay-164://payresult?retcode=0");
    EXPECT_EQ(target->answers.size(), 1u) << "the payment was answered already";
    // Handled URLs are recorded whether or not they led to an answer: one without a code, one
    // answered and one too late.
    EXPECT_EQ(services::Tenpay::handledURLs().size(), 3u);
}

TEST_F(PaymentLibrariesTest, WeChatPaysOnlyWhereItCanAndAnswersItsReturnOnce) {
    struct Case {
        bool installed;
        bool supportsApi;
        bool answersSupport;
    };
    // The third row claims API support without the app installed, and support must still read
    // false: it takes both. sendReq() follows the same answer and records no request when it
    // refuses.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        services::WXApi::resetForTesting();
        services::WXApi::setAppInstalled(c.installed);
        services::WXApi::setAppSupportsApi(c.supportsApi);
        EXPECT_EQ(services::WXApi::isWXAppInstalled(), c.installed);
        EXPECT_EQ(services::WXApi::isWXAppSupportApi(), c.answersSupport);
        EXPECT_EQ(services::WXApi::sendReq(services::PayReq{}), c.answersSupport);
        EXPECT_EQ(services::WXApi::sentRequests().size(), c.answersSupport ? 1u : 0u);
    }
    services::WXApi::resetForTesting();
    EXPECT_TRUE(services::WXApi::isWXAppSupportApi()) << "the device has a WeChat that pays";
    // A return URL exists only while a request waits, so after a reset the result is empty.
    EXPECT_FALSE(services::WXApi::paymentReturnURL(0)) << "nothing to return from";

    const auto delegate = std::make_shared<WeChatDelegate>();
    const services::PayReq request{"wxapp", "1900", "prepay1", "nonce", 1700000000u, "Sign=WXPay", "sg"};
    ASSERT_TRUE(services::WXApi::sendReq(request));
    EXPECT_EQ(services::WXApi::sentRequests(), std::vector<services::PayReq>{request});
    // Before registerApp() the URL begins with plain "wx", not with the request's "wxapp";
    // afterwards it takes the registered id. Building a URL does not use up the request, as the
    // second call shows.
    EXPECT_EQ(services::WXApi::paymentReturnURL(-2), "wx://pay/?returnKey=&ret=-2");
    services::WXApi::registerApp("wx77");
    EXPECT_EQ(services::WXApi::paymentReturnURL(0), "wx77://pay/?returnKey=&ret=0");

    // A URL for another purpose is ignored and must leave the request waiting, since the pay
    // return below still gets its answer.
    services::WXApi::handleOpenURL("wx77://oauth?code=1", delegate);
    EXPECT_TRUE(delegate->codes.empty()) << "not a pay return";
    services::WXApi::handleOpenURL("wx77://pay/?returnKey=&ret=-2", delegate);
    // The return with -2 already used up the request, so this one adds no code.
    services::WXApi::handleOpenURL("wx77://pay/?returnKey=&ret=0", delegate);
    EXPECT_EQ(delegate->codes, std::vector<int>{-2}) << "one answer for the one request";
}

TEST_F(PaymentLibrariesTest, TheUnionPayPluginTellsItsLiveDelegateTheOutcomeOnce) {
    auto delegate = std::make_shared<UnionPayDelegate>();
    // An empty transaction number is refused and leaves nothing for finish() to answer.
    EXPECT_FALSE(services::UPPayPlugin::startPay("", "00", {}, delegate));
    EXPECT_FALSE(services::UPPayPlugin::finish("success")) << "nothing waits";

    ASSERT_TRUE(services::UPPayPlugin::startPay("tn1", "00", {}, delegate));
    ASSERT_EQ(services::UPPayPlugin::payments().size(), 1u);
    EXPECT_EQ(services::UPPayPlugin::payments()[0].transactionNumber, "tn1");
    EXPECT_EQ(services::UPPayPlugin::payments()[0].mode, "00");
    EXPECT_TRUE(services::UPPayPlugin::finish("cancel"));
    // The cancel was delivered and ended the payment, so a later success is turned down and the
    // delegate keeps a single result.
    EXPECT_FALSE(services::UPPayPlugin::finish("success"));
    EXPECT_EQ(delegate->results, std::vector<std::string>{"cancel"});

    ASSERT_TRUE(services::UPPayPlugin::startPay("tn2", "00", {}, delegate));
    // The plugin must not keep the delegate alive: with an owning pointer inside it, the object
    // would survive this line and finish() would return true.
    delegate.reset();
    EXPECT_FALSE(services::UPPayPlugin::finish("success")) << "a destroyed delegate hears nothing";
}

}  // namespace
