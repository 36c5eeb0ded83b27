#include "platform_sdk/Class/Model/QDESBase64.h"

#include <openssl/evp.h>

#include <memory>

#include "runtime/foundation/Base64.h"

std::optional<std::string> QDESBase64::TripleDES(std::string_view text, Operation operation,
                                                 std::string_view key, std::string_view iv) {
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
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_des_ede3_cbc(), nullptr,
                                      reinterpret_cast<const unsigned char*>(key.data()),
                                      reinterpret_cast<const unsigned char*>(iv.data()),
                                      operation == Encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    std::string output(input.size() + 16, '\0');
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + written,
                           &finalWritten) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    if (operation == Encrypt) {
        return foundation::Base64::encode(output);
    }
    return output;
}
