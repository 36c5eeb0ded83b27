/*
 * Runs a whole text through an OpenSSL cipher in a single init, update and final sequence, with a
 * new context for each call.
 */
#include "platform_sdk/Class/Model/QEvpCipher.h"

#include <memory>

std::optional<std::string> QEvpCipher::run(const EVP_CIPHER* cipher, bool encrypt, std::string_view input,
                                           const unsigned char* key, const unsigned char* iv,
                                           Padding padding) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key, iv, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding is on by default in OpenSSL and is switched off only after the init call has set up
    // the context.
    if (padding == Padding::None) {
        EVP_CIPHER_CTX_set_padding(context.get(), 0);
    }
    // Room for the one block of padding the final step may add.
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + written,
                           &finalWritten) != 1) {
        return std::nullopt;
    }
    // Cuts the buffer to the bytes produced: encrypting 20 bytes with 3DES and PKCS#7 writes 16 in
    // the update and 8 in the final step, so 24 remain.
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}
