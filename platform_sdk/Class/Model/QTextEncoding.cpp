/*
 * Walks the bytes one character at a time: the lead byte gives the length, the following bytes
 * fill the code point, and the result is checked against its allowed range.
 */
#include "platform_sdk/Class/Model/QTextEncoding.h"

bool QTextEncoding::isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        unsigned minimum = 0;
        unsigned codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xe0) == 0xc0) {
            // minimum is the smallest code point that needs this length; C0 80 decodes to 0, below
            // 0x80, and is refused as overlong.
            length = 2, minimum = 0x80, codePoint = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3, minimum = 0x800, codePoint = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4, minimum = 0x10000, codePoint = lead & 0x07;
        } else {
            return false;
        }
        // A character cut off at the end is refused here, before the loop would read past the
        // view.
        if (i + length > bytes.size()) {
            return false;
        }
        for (std::size_t j = 1; j < length; ++j) {
            const auto next = static_cast<unsigned char>(bytes[i + j]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            // Each following byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
            codePoint = (codePoint << 6) | (next & 0x3f);
        }
        if (codePoint < minimum || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
            return false;
        }
        i += length;
    }
    return true;
}
