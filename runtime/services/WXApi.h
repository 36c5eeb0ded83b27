#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

// The WeChat library's responses: the class tells the kind.
struct BaseResp {
    enum class Kind { PayResp, SendMessageToWXResp };
    Kind kind = Kind::PayResp;
    int errCode = 0;
    std::string errStr;
};

// A payment request for the WeChat application.
struct PayReq {
    std::string openID;
    std::string partnerId;
    std::string prepayId;
    std::string nonceStr;
    std::uint32_t timeStamp = 0;
    std::string package;
    std::string sign;
    bool operator==(const PayReq&) const = default;
};

class WXApiDelegate {
public:
    virtual ~WXApiDelegate() = default;
    virtual void onResp(const BaseResp& response) {}
};

// The WeChat library's entry points that the system calls, recorded. A payment request sent to
// the WeChat application comes back through the application's URL callback: handleOpenURL with
// the pay return ("pay" host, "ret" the error code) answers the waiting request through the
// delegate at once; tests may also play an answer to the last URL with respond(). The delegate
// is held weakly: a response never reaches a destroyed object. The device has a WeChat that
// supports payments unless a test says otherwise.
class WXApi {
public:
    static bool registerApp(const std::string& appId);
    static bool isWXAppInstalled();
    static bool isWXAppSupportApi();
    // False (nothing sent) when WeChat is missing or cannot pay.
    static bool sendReq(const PayReq& request);
    static bool handleOpenURL(const std::string& url, std::weak_ptr<WXApiDelegate> delegate);

    static void setAppInstalled(bool installed);
    static void setAppSupportsApi(bool supports);
    static const std::vector<std::string>& registeredAppIds();
    static const std::vector<PayReq>& sentRequests();
    static const std::vector<std::string>& handledURLs();
    static bool isPaymentWaiting();
    // The URL the WeChat application returns to the application with when it has finished the
    // waiting payment with this code; nothing when no payment waits. Its scheme is the
    // registered app id ("wx" alone when the application registered none).
    static std::optional<std::string> paymentReturnURL(int errCode);
    // The library's answer to the last URL handed over; false when its delegate is gone.
    static bool respond(const BaseResp& response);
    static void resetForTesting();
};

}  // namespace services
