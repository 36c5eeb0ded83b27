#pragma once

#include <string>
#include <string_view>

// Checks a wallet result string the way the Alipay service publishes its scheme: the text before
// "&sign_type=" is what was signed, sign_type "RSA" means SHA-1 and "RSA2" SHA-256, and "sign" is
// the Base64 signature; the key is the service's RSA public key (PEM, or the Base64 of its DER).
class QAlipayResultVerifier {
public:
    explicit QAlipayResultVerifier(std::string publicKey) : publicKey_(std::move(publicKey)) {}

    // False for anything that does not verify: no key, an unparsable key or result, a bad
    // signature.
    bool verify(std::string_view result) const;

private:
    std::string publicKey_;
};
