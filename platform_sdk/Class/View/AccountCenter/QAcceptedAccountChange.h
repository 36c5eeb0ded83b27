#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform_sdk/Class/API/HttpDelegate.h"
#include "platform_sdk/Class/Model/QNullableText.h"
#include "runtime/foundation/Value.h"

// An account-centre request whose acceptance changes what the player keeps: the session's
// password or phone, the saved accounts. The server may accept it after the player has left the
// screen that sent it, so the change is applied whenever the server accepts it; only the
// screen's own reaction (its overlay, alerts, the way back) goes with the screen, which hears
// the reply afterwards for as long as it exists.
class QAcceptedAccountChange : public HttpDelegate {
public:
    // Applies an accepted reply's "data" (a dictionary) to the stored state.
    using Apply = std::function<void(const foundation::Value& data)>;

    // Sends the value as that request type; false when nothing could be sent.
    static bool send(const QNullableText& value, int type, Apply apply, std::weak_ptr<HttpDelegate> screen);

    QAcceptedAccountChange(Apply apply, std::weak_ptr<HttpDelegate> screen);

    void httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                           const foundation::Value& data, int type,
                                           const QNullableText& identifier) override;
    void httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request, const std::string& message,
                                         int type, const HttpRequestIdentifier& requestIdentifier) override;

private:
    Apply apply_;
    std::weak_ptr<HttpDelegate> screen_;
};
