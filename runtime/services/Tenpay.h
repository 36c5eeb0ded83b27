#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/foundation/Value.h"

namespace services {

class TenpayDelegate {
public:
    virtual ~TenpayDelegate() = default;
    // code 0 is success; details hold "retmsg".
    virtual void tenpayDidFinish(int code, const foundation::Value& details) {}
};

// The Tenpay library, recorded. A payment handed over names its result target; the Tenpay
// client answers it through the application's URL callback (handlePayCallBack with the notify
// URL it filled in) or, played by tests and the runner, through finish(). Targets are held
// weakly. The device has the Tenpay client installed unless a test says otherwise.
class Tenpay {
public:
    // The payment dictionary's keys.
    static constexpr const char* PayInfoTokenIDKey = "token_id";
    static constexpr const char* PayInfoBargainorIDKey = "bargainor_id";
    static constexpr const char* PayInfoNotifyURLKey = "client_notifyurl";
    static constexpr const char* PayInfoDelegateKey = "pay_delegate";
    static constexpr const char* PayInfoDidFinishSelectorKey = "pay_did_finish_selector";
    // The only result method a target has.
    static constexpr const char* didFinishSelector = "tenpayDidFinish:details:";

    static bool isTenpayClientAvailable();
    static void gotoTenpayOnAppStore();
    // The dictionary's delegate entry names the target, which is given beside it. Refused, with
    // the error's description, without the client, without a token or merchant, or with a
    // result method the target does not have.
    static bool payWithDictionary(const foundation::Value& payInfo, std::weak_ptr<TenpayDelegate> target,
                                  std::string& errorDescription);
    // A return URL with a "retcode" answers the waiting payment's target ("retmsg" and the other
    // fields in the details); any other URL is only recorded.
    static void handlePayCallBack(const std::string& url);

    static void setTarget(std::weak_ptr<TenpayDelegate> target);
    static void setClientAvailable(bool available);
    static const std::vector<foundation::Value>& payments();
    static int appStoreVisits();
    static const std::vector<std::string>& handledURLs();
    static bool isPaymentWaiting();
    // Answers the target; false when no target is alive.
    static bool finish(int code, const foundation::Value& details);
    static void resetForTesting();
};

}  // namespace services
