/*
 * Encrypts text to hex and decrypts hex to text with AES-128-CBC. Encryption fills the text with
 * zeros, runs the cipher and writes hex; decryption reads the hex, runs the cipher, checks for
 * UTF-8 and drops the zeros. The cipher runs without library padding, so the filling here is what
 * makes the length whole blocks. Key and IV texts pass through the same fixed 16-byte conversion
 * in both directions.
 */
#include "platform_sdk/Class/Model/QAESHelper.h"

#include <array>

#include "platform_sdk/Class/Model/QEvpCipher.h"
#include "platform_sdk/Class/Model/QTextEncoding.h"
#include "runtime/foundation/Hex.h"

namespace {

// The peer copies a key text into a zeroed 17-byte buffer when it fits in 16 bytes and uses the
// first 16 bytes; a longer text leaves the buffer zero.
std::array<unsigned char, 16> keyBytes(std::string_view text) {
    // The braces zero the array, so a short text is followed by zeros: "abc" gives three bytes and
    // thirteen zeros.
    std::array<unsigned char, 16> bytes{};
    if (text.size() <= bytes.size()) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            bytes[i] = static_cast<unsigned char>(text[i]);
        }
    }
    return bytes;
}

std::optional<std::string> runCipher(bool encrypt, std::string_view input, std::string_view key,
                                     std::string_view iv) {
    // Both arrays are named locals because run gets bare pointers into them and they must live
    // until it returns.
    const auto keyData = keyBytes(key);
    const auto ivData = keyBytes(iv);
    return QEvpCipher::run(EVP_aes_128_cbc(), encrypt, input, keyData.data(), ivData.data(),
                           QEvpCipher::Padding::None);
}

}  // namespace

std::optional<std::string> QAESHelper::AES128Encrypt(std::string_view text, std::string_view key,
                                                     std::string_view iv) {
    std::string filled(text);
    // A text of 5 bytes gets 11 zeros, and one of 16 bytes gets a whole extra block, so even an
    // empty text yields one block.
    filled.append(16 - text.size() % 16, '\0');
    const auto cipher = runCipher(true, filled, key, iv);
    if (!cipher) {
        return std::nullopt;
    }
    return hexStringFromData(*cipher);
}

std::optional<std::string> QAESHelper::AES128Decrypt(std::string_view hex, std::string_view key,
                                                     std::string_view iv) {
    const auto plain = runCipher(false, stringToHexData(hex), key, iv);
    if (!plain) {
        return std::nullopt;
    }
    // This separates bytes that are no text, which give "", from a cipher failure, which gives
    // nothing. Zero filling is valid UTF-8, so it can still be present here.
    if (!QTextEncoding::isValidUtf8(*plain)) {
        return std::string();
    }
    std::string text;
    for (char c : *plain) {
        if (c != '\0') {
            text.push_back(c);
        }
    }
    return text;
}

std::string QAESHelper::hexStringFromData(std::string_view bytes) {
    return foundation::Hex::encode(bytes);
}

std::string QAESHelper::stringToHexData(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        // strtol-like: the pair's value as far as its leading digits go.
        int value = 0;
        // "4g" gives 4 and "g4" gives 0, so a bad pair still produces one byte and the later bytes
        // keep their positions.
        for (std::size_t j = i; j < i + 2; ++j) {
            const int digit = foundation::Hex::digitValue(hex[j]);
            if (digit < 0) {
                break;
            }
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}
