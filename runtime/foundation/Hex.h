#pragma once

#include <string>
#include <string_view>

namespace foundation {

// Hexadecimal digits of bytes, high half first, as digests, cipher texts and percent escapes
// write them.
class Hex {
public:
    enum class Letters { Lower, Upper };

    static std::string encode(std::string_view bytes, Letters letters = Letters::Lower);
    // One byte's two digits at the end of a text that escapes only some of its bytes.
    static void appendByte(std::string& text, unsigned char byte, Letters letters);
    // The value of one digit of either case; -1 for any other character.
    static int digitValue(char c);
    // The byte two digits stand for; -1 when either is not a digit.
    static int pairValue(char high, char low);
};

}  // namespace foundation
