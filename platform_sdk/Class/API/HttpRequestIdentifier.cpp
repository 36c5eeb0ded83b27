/*
 * Creates the identity of a request and prints it for diagnosis. The UUID is generated once at
 * construction and keys the manager's registries, so two requests of the same type and delegate
 * stay distinct.
 */
#include "platform_sdk/Class/API/HttpRequestIdentifier.h"

#include <cstdio>

#include "runtime/foundation/Uuid.h"

std::shared_ptr<HttpRequestIdentifier> HttpRequestIdentifier::requestIdentifierWithRequestType(
    int requestType, std::weak_ptr<HttpDelegate> delegate, QNullableText identifier) {
    return std::make_shared<HttpRequestIdentifier>(requestType, std::move(delegate), std::move(identifier));
}

HttpRequestIdentifier::HttpRequestIdentifier(int requestType, std::weak_ptr<HttpDelegate> delegate,
                                             QNullableText identifier)
    : uuid_(foundation::Uuid::generateUpper()),
      requestType_(requestType),
      httpDelegate_(std::move(delegate)),
      httpIdentifier_(std::move(identifier)) {}

// Prints four labelled lines, beginning with the object's own address.
std::string HttpRequestIdentifier::description() const {
    char self[32];
    std::snprintf(self, sizeof self, "%p", static_cast<const void*>(this));
    std::string delegateText = "(null)";
    // Locking keeps the delegate alive while its address is printed; one that was destroyed,
    // cleared or never given shows as "(null)".
    if (const auto delegate = httpDelegate_.lock()) {
        char address[32];
        std::snprintf(address, sizeof address, "%p", static_cast<const void*>(delegate.get()));
        delegateText = address;
    }
    return std::string("<HttpRequestIdentifier: ") + self + ">\nuuid:" + uuid_ +
           "\nrequestType:" + std::to_string(requestType_) + "\nhttpDelegate:" + delegateText +
           "\nhttpIdentifier:" + describe(httpIdentifier_);
}
