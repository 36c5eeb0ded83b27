#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/API/HttpDelegate.h"
#include "platform_sdk/Class/Model/QNullableText.h"
#include "runtime/foundation/Value.h"

// One encrypted request as its sender and the manager know it: a new UUID, the request type, the
// delegate (held weakly, so a reply never reaches a destroyed screen) and the sender's own tag.
class HttpRequestIdentifier {
public:
    static std::shared_ptr<HttpRequestIdentifier> requestIdentifierWithRequestType(
        int requestType, std::weak_ptr<HttpDelegate> delegate, QNullableText identifier);
    HttpRequestIdentifier(int requestType, std::weak_ptr<HttpDelegate> delegate, QNullableText identifier);

    const std::string& uuid() const { return uuid_; }
    int requestType() const { return requestType_; }
    std::shared_ptr<HttpDelegate> httpDelegate() const { return httpDelegate_.lock(); }
    void clearHttpDelegate() {
        httpDelegate_.reset();
        retainedDelegate_.reset();
    }
    // Keeps the delegate alive for as long as the identifier, which the manager holds while the
    // request is registered: for a delegate that no screen owns.
    void retainHttpDelegate() { retainedDelegate_ = httpDelegate_.lock(); }
    const QNullableText& httpIdentifier() const { return httpIdentifier_; }
    const foundation::Value& others() const { return others_; }
    void setOthers(foundation::Value others) { others_ = std::move(others); }

    std::string description() const;

private:
    std::string uuid_;
    int requestType_;
    std::weak_ptr<HttpDelegate> httpDelegate_;
    std::shared_ptr<HttpDelegate> retainedDelegate_;
    QNullableText httpIdentifier_;
    foundation::Value others_;
};
