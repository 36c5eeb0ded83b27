#include "tests/support/platform/AlipaySigner.h"

#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "runtime/foundation/Base64.h"

namespace testsupport {

AlipaySigner::AlipaySigner() : key_(EVP_RSA_gen(2048), EVP_PKEY_free) {}

std::string AlipaySigner::publicKeyPem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_PUBKEY(bio.get(), key_.get());
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

std::string AlipaySigner::signedResult(const std::string& content) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key_.get());
    std::size_t length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
    EVP_DigestSign(context.get(), nullptr, &length, bytes, content.size());
    std::string signature(length, '\0');
    EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes,
                   content.size());
    signature.resize(length);
    return content + "&sign_type=\"RSA\"&sign=\"" + foundation::Base64::encode(signature) + "\"";
}

}  // namespace testsupport
