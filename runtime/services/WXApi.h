#pragma once

#include <memory>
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

class WXApiDelegate {
public:
    virtual ~WXApiDelegate() = default;
    virtual void onResp(const BaseResp& response) {}
};

// The WeChat library's entry points that the system calls, recorded. The library answers a
// return URL later through the delegate; tests play that answer with respond(). The delegate is
// held weakly: a response never reaches a destroyed object.
class WXApi {
public:
    static bool registerApp(const std::string& appId);
    static bool handleOpenURL(const std::string& url, std::weak_ptr<WXApiDelegate> delegate);

    static const std::vector<std::string>& registeredAppIds();
    static const std::vector<std::string>& handledURLs();
    // The library's answer to the last URL handed over; false when its delegate is gone.
    static bool respond(const BaseResp& response);
    static void resetForTesting();
};

}  // namespace services
