/*
 * Verifies the RSA signature of a wallet result text. verify splits the text into the signed part,
 * the digest name and the Base64 signature, loads the public key through OpenSSL's PEM reader and
 * checks the signature over the untouched signed bytes. Each failure on the way returns false, so
 * true comes only from the final OpenSSL check. The OpenSSL objects are held by unique_ptr and are
 * freed on every return path.
 */
#include "platform_sdk/Class/Model/QAlipayResultVerifier.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <optional>

#include "runtime/foundation/Base64.h"

namespace {

// The value of key="value" (or key=value) in the "&"-joined result text.
std::optional<std::string> fieldValue(std::string_view result, std::string_view key) {
    std::size_t start = 0;
    while (start <= result.size()) {
        std::size_t end = result.find('&', start);
        if (end == std::string_view::npos) {
            end = result.size();
        }
        const std::string_view item = result.substr(start, end - start);
        // The size test keeps the index of "=" in range, and requiring "=" right after the key
        // stops "sign" from matching "sign_type". The first matching item wins.
        if (item.size() > key.size() && item.substr(0, key.size()) == key && item[key.size()] == '=') {
            // Everything after that first "=" is the value, so the "=" padding of a Base64
            // signature is kept.
            std::string_view value = item.substr(key.size() + 1);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return std::string(value);
        }
        // After the last item end is the text's size, so start passes it and the loop stops.
        start = end + 1;
    }
    return std::nullopt;
}

std::string asPem(const std::string& key) {
    if (key.find("-----BEGIN") != std::string::npos) {
        return key;
    }
    std::string pem = "-----BEGIN PUBLIC KEY-----\n";
    // PEM bodies are written in lines of 64 characters; a key of 216 characters gives lines of 64,
    // 64, 64 and 24.
    for (std::size_t i = 0; i < key.size(); i += 64) {
        pem += key.substr(i, 64) + "\n";
    }
    return pem + "-----END PUBLIC KEY-----\n";
}

}  // namespace

bool QAlipayResultVerifier::verify(std::string_view result) const {
    if (publicKey_.empty()) {
        return false;
    }
    const std::size_t signTypeAt = result.find("&sign_type=");
    const auto signType = fieldValue(result, "sign_type");
    const auto signText = fieldValue(result, "sign");
    if (signTypeAt == std::string_view::npos || !signType || !signText) {
        return false;
    }
    const EVP_MD* digest = nullptr;
    if (*signType == "RSA") {
        digest = EVP_sha1();
    } else if (*signType == "RSA2") {
        digest = EVP_sha256();
    } else {
        return false;
    }
    const auto signature = foundation::Base64::decode(*signText);
    if (!signature || signature->empty()) {
        return false;
    }
    const std::string pem = asPem(publicKey_);
    // The BIO reads pem's memory without copying it, so pem must outlive bio; being declared
    // first, it is destroyed after it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                  BIO_free);
    if (!bio) {
        return false;
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The null tests come first so that the init call never gets a null context or key.
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, digest, nullptr, key.get()) != 1) {
        return false;
    }
    // Quotes belong to the signed bytes: for a="1"&sign_type="RSA2"&sign="..." the signed text is
    // a="1".
    const std::string_view signedText = result.substr(0, signTypeAt);
    // OpenSSL may return a negative number on an error, so only a comparison with 1 means a good
    // signature.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature->data()),
                            signature->size(), reinterpret_cast<const unsigned char*>(signedText.data()),
                            signedText.size()) == 1;
}
