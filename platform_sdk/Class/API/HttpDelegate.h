#pragma once

#include <string>

#include "platform_sdk/Class/Model/QNullableText.h"
#include "runtime/foundation/Value.h"

class HttpRequestIdentifier;

// What a screen hears of its platform requests. Every method is optional: the defaults do
// nothing.
class HttpDelegate {
public:
    virtual ~HttpDelegate() = default;
    // Success of types up to 22: the reply's "data".
    virtual void httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                                   const foundation::Value& data, int type,
                                                   const QNullableText& identifier) {}
    // Failure: the text for the player.
    virtual void httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request,
                                                 const std::string& message, int type,
                                                 const HttpRequestIdentifier& requestIdentifier) {}
    // Success of types above 22: the whole reply.
    virtual void httpRequestDataDidRequestWithResponseData(const HttpRequestIdentifier& request,
                                                           const foundation::Value& response, int type,
                                                           const QNullableText& identifier) {}
};
