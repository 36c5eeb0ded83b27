/*
 * Converts between bytes and pairs of hexadecimal digits. Whole texts are encoded byte by byte
 * through appendByte(), and pairValue() reverses one pair through digitValue(). Values of a pair
 * stay within 0 to 255, which leaves -1 free to mark a bad digit.
 */
#include "runtime/foundation/Hex.h"

namespace foundation {

std::string Hex::encode(std::string_view bytes, Letters letters) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char c : bytes) {
        appendByte(hex, static_cast<unsigned char>(c), letters);
    }
    return hex;
}

void Hex::appendByte(std::string& text, unsigned char byte, Letters letters) {
    const char* digits = letters == Letters::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // The byte 0xE9 takes digits 14 and 9: "e9" or "E9".
    text += digits[byte >> 4];
    text += digits[byte & 0x0f];
}

int Hex::digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

int Hex::pairValue(char high, char low) {
    const int highValue = digitValue(high);
    const int lowValue = digitValue(low);
    if (highValue < 0 || lowValue < 0) {
        return -1;
    }
    // '4' and 'd' give 4 << 4 | 13 = 77.
    return highValue << 4 | lowValue;
}

}  // namespace foundation
