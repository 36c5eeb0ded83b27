#pragma once

#include <openssl/evp.h>

#include <optional>
#include <string>
#include <string_view>

// One pass of an OpenSSL block cipher over a whole text, shared by the AES and 3DES helpers.
class QEvpCipher {
public:
    enum class Padding { None, Pkcs7 };

    // Nothing when the library fails, among others on a length that is not whole blocks with
    // Padding::None or on a bad final block when decrypting with Padding::Pkcs7.
    static std::optional<std::string> run(const EVP_CIPHER* cipher, bool encrypt, std::string_view input,
                                          const unsigned char* key, const unsigned char* iv, Padding padding);
};
