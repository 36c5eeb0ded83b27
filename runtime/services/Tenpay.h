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

// The Tenpay library, recorded. The payment screen registers the result target; the library
// answers a return URL through it, which tests play with finish(). The target is held weakly.
class Tenpay {
public:
    static void setTarget(std::weak_ptr<TenpayDelegate> target);
    static void handlePayCallBack(const std::string& url);

    static const std::vector<std::string>& handledURLs();
    // False when no target is alive.
    static bool finish(int code, const foundation::Value& details);
    static void resetForTesting();
};

}  // namespace services
