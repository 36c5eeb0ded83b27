#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The two parts of a typed message as the scripts' messages carry them.
struct TVWorkMessage {
    std::string typeName;
    std::string content;

    bool operator==(const TVWorkMessage&) const = default;
};

// The length-prefixed frame the scripts exchange with the game server's message layer:
//   [total length L: 4 digits][type-name length n: 4 digits][type name][content][0]
// L = 8 + n + content length; the trailing zero is not counted. Lengths are base-100 digits
// shifted up by 28, so the length bytes never hold a zero and never need escaping.
class TVWorkFrame {
public:
    static constexpr int kLargestLength = 99999999;
    static constexpr std::size_t kLengthDigits = 4;
    static constexpr std::size_t kHeaderSize = 2 * kLengthDigits;

    // Writes the four length digits of value, most significant first. A value outside
    // 0..kLargestLength does not fit the digits: nothing is written and false is returned.
    static bool writeLength(int value, unsigned char* out);
    // Reads four length digits; a byte below 28 is read as the digit 0, as the server's peer does.
    static int readLength(const unsigned char* digits);

    // The frame's L bytes (c_str() adds the ending zero), or nothing when the total length does
    // not fit the digits. Both parts are taken with their lengths, so zero bytes inside them
    // survive.
    static std::optional<std::string> encode(std::string_view typeName, std::string_view content);

    // Splits a frame. The lengths in it are never trusted beyond the bytes actually given: the
    // total is clamped to the frame's real size and the type name to what remains after the
    // header; a frame shorter than its header gives an empty message.
    static TVWorkMessage decode(std::string_view frame);
    // The total length the frame claims, clamped to its real size; 0 for a frame shorter than
    // its header.
    static std::size_t claimedLength(std::string_view frame);
};
