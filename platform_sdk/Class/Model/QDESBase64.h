#pragma once

#include <optional>
#include <string>
#include <string_view>

// 3DES-CBC with PKCS#7 under the legacy account key and IV: how earlier installations wrote the
// account list "userList". Only decryption is used, by its migration.
class QDESBase64 {
public:
    enum Operation { Encrypt = 0, Decrypt = 1 };

    // Encrypt: Base64 of the cipher text. Decrypt: the plain text of Base64 input. Nothing when the
    // key (24 bytes) or IV (8 bytes) is not set, the Base64 is bad or the cipher fails.
    static std::optional<std::string> TripleDES(std::string_view text, Operation operation,
                                                std::string_view key, std::string_view iv);
};
