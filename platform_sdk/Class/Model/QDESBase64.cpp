/*
 * Runs 3DES-CBC over a text, with Base64 on the cipher-text side: it is decoded before decryption
 * and encoded after encryption. Both directions share one cipher call with PKCS#7 padding.
 */
#include "platform_sdk/Class/Model/QDESBase64.h"

#include "platform_sdk/Class/Model/QEvpCipher.h"
#include "runtime/foundation/Base64.h"

std::optional<std::string> QDESBase64::TripleDES(std::string_view text, Operation operation,
                                                 std::string_view key, std::string_view iv) {
    // The cipher call below takes bare pointers and reads 24 and 8 bytes, so shorter texts must be
    // turned away here.
    if (key.size() != 24 || iv.size() != 8) {
        return std::nullopt;
    }
    std::string input;
    if (operation == Decrypt) {
        auto decoded = foundation::Base64::decode(text);
        if (!decoded) {
            return std::nullopt;
        }
        input = std::move(*decoded);
    } else {
        input = std::string(text);
    }
    auto output = QEvpCipher::run(
        EVP_des_ede3_cbc(), operation == Encrypt, input, reinterpret_cast<const unsigned char*>(key.data()),
        reinterpret_cast<const unsigned char*>(iv.data()), QEvpCipher::Padding::Pkcs7);
    if (!output) {
        return std::nullopt;
    }
    if (operation == Encrypt) {
        return foundation::Base64::encode(*output);
    }
    return output;
}
