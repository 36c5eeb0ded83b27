#pragma once

#include <openssl/evp.h>

#include <memory>
#include <string>

namespace testsupport {

// The Alipay service's signing key: only a result it signed may count as paid. The fake platform
// server delivers the public half with its order reply.
class AlipaySigner {
public:
    AlipaySigner();

    std::string publicKeyPem() const;
    // The content with the signature appended as the service appends it to a result.
    std::string signedResult(const std::string& content) const;

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

}  // namespace testsupport
